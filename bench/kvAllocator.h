#pragma once

#include <cstddef>
#include <optional>

// What the benchmarks ask of the platform's allocator; the one place with platform-specific calls.

// Bytes of heap memory in use by this process, where the allocator can tell.
std::optional<std::size_t> HeapBytesInUse();

// Hands the memory that the process has freed back to the system, so that the next allocation starts on
// fresh pages, as in a program that has just started.
void ReturnFreedMemory();
