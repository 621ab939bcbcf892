#ifndef PLENKO_DIAGRAM_H
#define PLENKO_DIAGRAM_H

#include "diagram/my_vertex_base.h"
#include "diagram/plenko.h"

#include <CGAL/Filtered_kernel.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Triangulation_data_structure_2.h>
#include <CGAL/Triangulation_face_base_2.h>
#include <CGAL/Triangulation_vertex_base_2.h>

// Single-precision points and constructions, with predicates decided exactly:
// float in-circle tests contradict each other on the nearly co-circular points
// that grids and Lloyd produce, and corrupt the triangulation.
typedef CGAL::Filtered_kernel<CGAL::Simple_cartesian<float>> Kernel;

typedef CGAL::Triangulation_data_structure_2<
    My_vertex_base<CGAL::Triangulation_vertex_base_2<Kernel>>,
    CGAL::Triangulation_face_base_2<Kernel>>
    Tds;

typedef Plenko<Kernel, Tds> Diagram;

#endif
