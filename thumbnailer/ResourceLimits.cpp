/*
 * Applies ResourceLimits as setrlimit soft limits and an alarm. kSanitized, fixed at compile time
 * from the GCC or Clang sanitizer test, decides whether the address-space limit is applied.
 */
#include "ResourceLimits.h"

#include <sys/resource.h>
#include <unistd.h>

namespace tavrin {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

void Limit(int resource, rlim_t value) {
    rlimit limit{};
    // When the current limits cannot be read, the resource is left alone.
    if (getrlimit(resource, &limit) != 0) return;
    // Never raise a cap the caller already set lower.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < value) value = limit.rlim_max;
    // Only the soft limit changes. With a hard limit of 5 CPU seconds, a requested 10 becomes 5.
    limit.rlim_cur = value;
    setrlimit(resource, &limit);
}

}  // namespace

void ApplyResourceLimits(const ResourceLimits& limits) {
    if (!kSanitized) Limit(RLIMIT_AS, static_cast<rlim_t>(limits.AddressSpace));
    Limit(RLIMIT_CPU, static_cast<rlim_t>(limits.CpuSeconds));
    // A WallSeconds of 0 cancels any pending alarm instead of setting one.
    alarm(limits.WallSeconds);
}

}  // namespace tavrin
