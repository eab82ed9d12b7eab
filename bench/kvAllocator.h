#pragma once

#include <cstddef>
#include <optional>

// What the benchmarks ask of the platform's allocator; the one place with platform-specific calls.

// Bytes of heap memory in use by this process, where the allocator can tell.
std::optional<std::size_t> HeapBytesInUse();
