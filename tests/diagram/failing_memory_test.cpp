#include "diagram/relaxation.h"
#include "tests/diagram/check_diagram.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <new>

// Every allocation of this program through operator new is counted, and
// the one a test names fails, as a full memory would fail it.
namespace {

std::atomic<long> allocations_left{-1};  // before the one that fails; -1 for none

void* allocate(std::size_t size)
{
  if (allocations_left.load() >= 0 && allocations_left.fetch_sub(1) == 0)
    throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The allocations `work` makes, none failing.
template <class Work>
long allocations_of(Work work)
{
  allocations_left = std::numeric_limits<long>::max();
  work();
  const long made = std::numeric_limits<long>::max() - allocations_left.load();
  allocations_left = -1;
  return made;
}

// Whether `work` threw std::bad_alloc at its allocation `k`, from 0.
template <class Work>
bool fails_at(long k, Work work)
{
  allocations_left = k;
  bool failed = false;
  try {
    work();
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  allocations_left = -1;
  return failed;
}

std::vector<Point> sorted(std::vector<Point> points)
{
  std::sort(points.begin(), points.end());
  return points;
}

Diagram seeded(const Domain& domain, unsigned int generators = 500)
{
  Diagram d;
  d.set_domain(domain);
  Random_source source;
  source.seed(5);
  d.generate_random(generators, true, source);
  d.lloyd();  // a step that is no longer the first, whose folds are few
  return d;
}

Domain periodic(double height)
{
  Domain domain;
  domain.kind = Domain::periodic;
  domain.height = height;
  return domain;
}

// Fails the step that `begin` readies on a fresh copy of `start`, at one
// of its allocations after another, spread over all of them, and checks
// that the diagram is then as it was, or, where the step could do without,
// as the step leaves it; and that the step works when tried again.
template <class Begin>
void check_every_failure(const Diagram& start, Begin begin)
{
  Diagram stepped(start);
  const long allocations = allocations_of(begin(stepped));
  const double energy_after = stepped.energy();
  const std::vector<Point> points_after = sorted(generators_in_order(stepped));
  ASSERT_GT(allocations, 0);
  const long tries = 400;
  for (long t = 0; t < std::min(tries, allocations); ++t) {
    const long k = t * allocations / std::min(tries, allocations);
    Diagram d(start);
    const auto step = begin(d);
    const double energy = d.energy();
    const std::vector<Point> points = sorted(generators_in_order(d));
    const bool failed = fails_at(k, step);
    ASSERT_TRUE(d.is_valid()) << "allocation " << k << " of " << allocations;
    ASSERT_EQ(sorted(generators_in_order(d)), failed ? points : points_after) << "allocation " << k;
    const double expected = failed ? energy : energy_after;
    ASSERT_NEAR(d.energy(), expected, 1e-12 * expected) << "allocation " << k;
    step();
    check_diagram(d);
    ASSERT_LE(d.energy(), energy) << "allocation " << k;
  }
}

const auto lloyd_step = [](double omega) {
  return [omega](Diagram& d) { return [&d, omega] { d.lloyd(nullptr, omega); }; };
};

}  // namespace

// A step that cannot get its memory leaves the generators where they
// were, in a valid diagram that the next step moves on from.
TEST(FailingMemory, ALloydStepHappensWholeOrNotAtAll)
{
  for (const Domain& domain : {Domain(), periodic(1), periodic(0.8)}) {
    SCOPED_TRACE(domain.kind == Domain::square ? "square" : "torus");
    check_every_failure(seeded(domain), lloyd_step(1));
    check_every_failure(seeded(domain), lloyd_step(1.7));
  }
}

// An iterate of the quasi-Newton minimiser that fails goes back to the last
// accepted one.
TEST(FailingMemory, AMinimisersIterateHappensWholeOrNotAtAll)
{
  for (const Domain& domain : {Domain(), periodic(1)}) {
    SCOPED_TRACE(domain.kind == Domain::square ? "square" : "torus");
    check_every_failure(seeded(domain), [](Diagram& d) {
      const auto minimisation = std::make_shared<Energy_minimisation<Diagram>>(d, 7);
      minimisation->step(nullptr);
      return [minimisation] { minimisation->step(nullptr); };
    });
  }
}

// A change of domain that cannot get its memory keeps the generators in
// the domain they had.
TEST(FailingMemory, AChangeOfDomainHappensWholeOrNotAtAll)
{
  const Diagram start = seeded(periodic(0.8));
  Diagram changed(start);
  const long allocations = allocations_of([&] { changed.set_domain(Domain()); });
  for (long k = 0; k < allocations; k += 1 + allocations / 400) {
    Diagram d(start);
    const bool failed = fails_at(k, [&] { d.set_domain(Domain()); });
    ASSERT_TRUE(d.is_valid()) << "allocation " << k << " of " << allocations;
    ASSERT_EQ(d.domain().kind, failed ? Domain::periodic : Domain::square) << "allocation " << k;
    ASSERT_EQ(sorted(generators_in_order(d)), sorted(generators_in_order(failed ? start : changed)))
        << "allocation " << k;
    ASSERT_NEAR(d.energy(), (failed ? start : changed).energy(), 1e-12) << "allocation " << k;
  }
}

namespace {

// The address space this process has mapped, in bytes.
rlim_t mapped_bytes()
{
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * rlim_t(::sysconf(_SC_PAGESIZE));
}

void cap_address_space(rlim_t bytes)
{
  rlimit limit;
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = std::min(bytes, limit.rlim_max);
  ::setrlimit(RLIMIT_AS, &limit);
}

// Under a cap at what the process has mapped, takes all the memory it
// could still allocate, and gives `room` bytes of it back: freed memory
// stays mapped, and would otherwise serve a step however small the cap.
class Memory_left {
public:
  explicit Memory_left(std::size_t room)
  {
    taken.reserve(1 << 20);
    cap_address_space(mapped_bytes());
    while (taken.size() < taken.capacity())
      if (void* p = std::malloc(piece))
        taken.push_back(p);
      else
        break;
    for (std::size_t freed = 0; freed < room && !taken.empty(); freed += piece) {
      std::free(taken.back());
      taken.pop_back();
    }
  }
  ~Memory_left()
  {
    for (void* p : taken)
      std::free(p);
    cap_address_space(RLIM_INFINITY);
  }

private:
  static constexpr std::size_t piece = 16 << 10;
  std::vector<void*> taken;
};

// What a step does with `room` bytes of memory left: 0 where it happened
// whole or not at all and the next step, with memory again, works; 1 where
// it left a broken diagram, 2 one changed by a step that failed, and 3
// where the next step went wrong.
int step_with_room(const Domain& domain, std::size_t room)
{
  Diagram d = seeded(domain, 200000);
  const double energy = d.energy();
  const std::vector<Point> points = sorted(generators_in_order(d));
  bool failed = false;
  {
    Memory_left left(room);
    try {
      d.lloyd();
    } catch (const std::bad_alloc&) {
      failed = true;
    }
  }
  if (!d.is_valid())
    return 1;
  if (failed && (sorted(generators_in_order(d)) != points ||
                 std::abs(d.energy() - energy) > 1e-12 * energy))
    return 2;
  d.lloyd();
  return d.is_valid() && d.energy() < energy ? 0 : 3;
}

}  // namespace

// Memory that the kernel refuses, with the threads' stacks refused along
// with it, at whatever point of the step it runs out.
TEST(FailingMemory, UnderACappedAddressSpaceAStepHappensWholeOrNotAtAll)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than any cap leaves";
#endif
  for (const Domain& domain : {Domain(), periodic(1)})
    for (std::size_t quarters = 0; quarters < 32; ++quarters) {
      const pid_t child = ::fork();
      if (child == 0)
        ::_exit(step_with_room(domain, quarters << 18));
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << (domain.kind == Domain::square ? "square" : "torus") << " with " << quarters / 4.0
          << " MB left: " << (WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status));
    }
}
