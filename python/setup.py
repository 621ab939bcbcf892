"""Installs the plenko module, built by the project's own CMake build from the
checkout this folder belongs to: pip install --no-build-isolation ./python"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

checkout = Path(__file__).resolve().parent.parent


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = Path(self.build_temp).resolve() / "cmake"
        subprocess.run(["cmake", "-S", str(checkout), "-B", str(build),
                        "-DCMAKE_BUILD_TYPE=Release", "-DPLENKO_TESTS=OFF",
                        "-DPython_EXECUTABLE=" + sys.executable], check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "plenko_python",
                        "-j", str(os.cpu_count() or 1)], check=True)
        built = next((build / "python").glob("plenko*.so"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(name="plenko", version="1.0",
      description="Centroidal Voronoi tessellations: Plenko's engine for numpy",
      ext_modules=[Extension("plenko", sources=[])],
      cmdclass={"build_ext": CMakeBuild})
