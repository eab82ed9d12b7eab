#pragma once

#include <cstddef>

// Asks the system to back a large buffer that is about to be filled with large pages where it can. On
// first use every page of new memory costs a fault, and for the tens of megabytes of a large language,
// 4 KB pages cost more than reading the file itself. Does nothing for buffers smaller than a large page
// and on systems that do not offer them.
void AdviseLargePages(void* data, std::size_t size);
