#pragma once

#include <cstddef>
#include <optional>

// Bytes of heap memory in use by this process, where the platform's allocator can tell.
std::optional<std::size_t> HeapBytesInUse();
