// Time to a tolerance on the gradient, by method, from one random start:
//   relaxation_bench N TOL [LLOYD_CAP] [OMEGA[,OMEGA...]] [NEWTON_CAP] [PRECONDITIONED_CAP]
// runs Lloyd (at most LLOYD_CAP steps, none with a cap of 0; when it has not
// arrived by then, its time is extrapolated from the log-linear tail of its
// gradient), Lloyd over-relaxed by each OMEGA in turn (so that its best can
// be found), the quasi-Newton method and Newton's method with the exact
// Hessian (at most NEWTON_CAP steps) and the quasi-Newton method started
// from the factored Hessian (at most PRECONDITIONED_CAP steps), each from
// the same seeding, and
// prints evaluations, wall and processor seconds (their ratio is the cores
// kept busy), final gradient and n E for each, each time as a ratio to the
// first method's, and the quasi-Newton method's time in Lloyd steps from
// where it ended.

#include "diagram/diagram.h"
#include "diagram/random_source.h"
#include "diagram/relaxation.h"
#include "bench/hessian_preconditioner.h"
#include "bench/newton_minimisation.h"
#include "bench/truncated_newton.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Outcome {
  std::string method;
  Relaxation_report report;
  double seconds = 0, cpu_seconds = 0, gradient = 0, energy = 0;
  double extrapolated_seconds = 0;  // to the tolerance, where the cap stopped it
  double lloyd_step_seconds = 0;    // of one more step, from where the run ended
};

// Steps still needed at the rate the gradient fell over the last fifth of
// the run, fitted by least squares to its logarithm.
double steps_still_needed(const std::vector<double>& gradients, double tolerance)
{
  const std::size_t n = gradients.size(), first = n - std::max<std::size_t>(n / 5, 2);
  double sx = 0, sy = 0, sxx = 0, sxy = 0, m = 0;
  for (std::size_t i = first; i < n; ++i, ++m) {
    const double x = double(i), y = std::log(gradients[i]);
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  const double slope = (m * sxy - sx * sy) / (m * sxx - sx * sx);
  if (!(slope < 0))
    return INFINITY;
  return (std::log(tolerance) - std::log(gradients.back())) / slope;
}

double cpu_seconds()
{
  return double(std::clock()) / CLOCKS_PER_SEC;
}

// Times `relax`, which runs a method from the seeding on d and records the
// gradient after each iterate.
template <class Relax>
Outcome timed(const std::string& name, unsigned int n, double tolerance, bool to_gradient,
              Relax relax)
{
  Diagram d;
  Random_source source;
  source.seed(1);
  d.generate_random(n, true, source);
  d.energy();  // the start's cells, which every method measures first, are not timed
  std::vector<double> gradients;
  const auto since = std::chrono::steady_clock::now();
  const double cpu_since = cpu_seconds();
  Outcome o;
  o.method = name;
  o.report = relax(d, gradients);
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  o.cpu_seconds = cpu_seconds() - cpu_since;
  o.gradient = d.gradient();
  o.energy = d.energy();
  const auto step_since = std::chrono::steady_clock::now();
  d.lloyd();
  d.energy();  // a step is timed with the pass that measures it, as in a run
  o.lloyd_step_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - step_since).count();
  o.extrapolated_seconds = o.seconds;
  if (!o.report.converged && to_gradient && tolerance > 0 && gradients.size() > 10)
    o.extrapolated_seconds +=
        o.seconds / double(gradients.size()) * steps_still_needed(gradients, tolerance);
  return o;
}

Outcome run(const std::string& name, unsigned int n, const Run_description& description)
{
  return timed(name, n, description.tolerance, description.stop_rule == Stop_rule::gradient,
               [&](Diagram& d, std::vector<double>& gradients) {
                 return relax_until(d, description, [&] {
                   gradients.push_back(d.gradient());
                   return true;
                 });
               });
}

// Newton's method with the exact Hessian, to the gradient's tolerance.
Outcome run_newton(unsigned int n, double tolerance, std::size_t most_steps)
{
  return timed("newton", n, tolerance, true, [&](Diagram& d, std::vector<double>& gradients) {
    Newton_minimisation<Diagram> newton(d);
    Relaxation_report report;
    newton.start();
    while (report.steps < most_steps && newton.step() == Lbfgs_step::accepted) {
      ++report.steps;
      gradients.push_back(d.gradient());
      if ((report.converged = gradients.back() < tolerance))
        break;
    }
    report.evaluations = newton.evaluations;
    std::fprintf(stderr, "newton: %zu factorisations of the shifted Hessian\n", newton.factorisations);
    return report;
  });
}

// The quasi-Newton recursion started from the factored Hessian, refactored
// every `refresh_every` directions.
Outcome run_preconditioned(unsigned int n, double tolerance, std::size_t most_steps,
                           unsigned int memory, std::size_t refresh_every)
{
  const std::string name = "hessian-lbfgs/" + std::to_string(refresh_every);
  return timed(name, n, tolerance, true, [&](Diagram& d, std::vector<double>& gradients) {
    Energy_objective<Diagram> objective(d);
    Lbfgs_minimiser<Energy_objective<Diagram>, Hessian_preconditioner<Diagram>> minimiser(
        objective, memory, Hessian_preconditioner<Diagram>(d, refresh_every));
    Relaxation_report report;
    minimiser.start(objective.positions(), std::sqrt(d.domain().area() / n) / 2);
    while (report.steps < most_steps && minimiser.step() == Lbfgs_step::accepted) {
      ++report.steps;
      gradients.push_back(d.gradient());
      if ((report.converged = gradients.back() < tolerance))
        break;
    }
    report.evaluations = minimiser.evaluations;
    return report;
  });
}

// Newton-CG, at most `products` products with the Hessian a step.
Outcome run_truncated(unsigned int n, double tolerance, std::size_t most_steps, std::size_t products)
{
  const std::string name = "newton-cg/" + std::to_string(products);
  return timed(name, n, tolerance, true, [&](Diagram& d, std::vector<double>& gradients) {
    Truncated_newton<Diagram> newton(d, products);
    Relaxation_report report;
    newton.start();
    while (report.steps < most_steps && newton.step() == Lbfgs_step::accepted) {
      ++report.steps;
      gradients.push_back(d.gradient());
      if ((report.converged = gradients.back() < tolerance))
        break;
    }
    report.evaluations = newton.evaluations;
    std::fprintf(stderr, "%s: %zu products with the Hessian\n", name.c_str(), newton.products);
    return report;
  });
}

std::vector<double> list_of_numbers(const std::string& text)
{
  std::vector<double> numbers;
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    numbers.push_back(std::atof(text.substr(from, comma - from).c_str()));
    from = comma + 1;
  }
  return numbers;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 3) {
    std::fprintf(stderr, "usage: relaxation_bench N TOL [LLOYD_CAP] [OMEGA[,OMEGA...]] [NEWTON_CAP] [PRECONDITIONED_CAP]\n");
    return 2;
  }
  const unsigned int n = unsigned(std::atol(argv[1]));
  const double tolerance = std::atof(argv[2]);
  const std::size_t cap = argc > 3 ? std::size_t(std::atol(argv[3])) : 50000;
  const std::vector<double> omegas = argc > 4 ? list_of_numbers(argv[4]) : std::vector<double>{1.8};
  const std::size_t newton_cap = argc > 5 ? std::size_t(std::atol(argv[5])) : default_most_steps * 10;
  const std::size_t preconditioned_cap = argc > 6 ? std::size_t(std::atol(argv[6])) : default_most_steps * 10;

  Run_description lloyd;
  lloyd.tolerance = tolerance;
  lloyd.most_steps = cap;
  Run_description quasi_newton = lloyd;
  quasi_newton.method = Relaxation_method::quasi_newton;
  quasi_newton.most_steps = default_most_steps * 10;

  std::printf("n=%u tolerance=%g lloyd_cap=%zu\n", n, tolerance, cap);
  std::printf("%-18s %11s %10s %9s %9s %6s %12s %12s %14s %9s %10s\n", "method", "evaluations",
              "converged", "seconds", "cpu_s", "cores", "gradient", "nE", "to_tolerance_s",
              "ratio", "eval_ratio");
  // Each row as soon as its run ends: a run at a million generators is long.
  std::vector<Outcome> outcomes;
  const auto take = [&outcomes](const Outcome& o) {
    outcomes.push_back(o);
    const Outcome& first = outcomes.front();
    std::printf("%-18s %11zu %10s %9.2f %9.2f %6.1f %12.4g %12.9f %14.2f %9.4f %10.4f\n",
                o.method.c_str(), o.report.evaluations, o.report.converged ? "yes" : "no",
                o.seconds, o.cpu_seconds, o.cpu_seconds / o.seconds, o.gradient, o.energy,
                o.extrapolated_seconds, o.extrapolated_seconds / first.extrapolated_seconds,
                double(o.report.evaluations) / double(first.report.evaluations));
    std::fflush(stdout);
  };
  if (cap > 0)
    take(run("lloyd", n, lloyd));
  for (const double omega : cap > 0 ? omegas : std::vector<double>{}) {
    Run_description overrelaxed = lloyd;
    overrelaxed.method = Relaxation_method::overrelaxed;
    overrelaxed.omega = omega;
    take(run("overrelaxed " + std::to_string(omega).substr(0, 4), n, overrelaxed));
  }
  take(run("quasi-newton", n, quasi_newton));
  const Outcome reference = outcomes.back();
  for (const std::size_t every : {10, 40})
    take(run_preconditioned(n, tolerance, preconditioned_cap, quasi_newton.memory, every));
  for (const std::size_t products : {20, 100})
    take(run_truncated(n, tolerance, preconditioned_cap, products));
  take(run_newton(n, tolerance, newton_cap));
  // Again at the end, to show how much the machine's load moved meanwhile.
  take(run("quasi-newton", n, quasi_newton));
  std::printf("one lloyd step from where it ended %.4f s: quasi-newton took %.1f steps' time\n",
              reference.lloyd_step_seconds, reference.seconds / reference.lloyd_step_seconds);
  return 0;
}
