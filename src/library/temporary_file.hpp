// Temporary files beside an output: named so that a later batch can tell whose they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qalt2morv {

// The temporary file a writer makes beside path: in path's folder, named with the prefix, then
// in hex and joined by dashes the writing process's id, a stamp of its thread and a clock tick,
// and the attempt. A later batch reads the process id back to tell whether the writer may
// still run.
std::string temporary_file_name(std::string_view path, unsigned long long writer,
                                std::uint32_t stamp, unsigned attempt);

// The thread and the clock tick folded into the 32 bits a temporary name shows of them: two
// threads, or one thread at two ticks, seldom meet, and O_EXCL catches them when they do. A
// short name is kept in the file system's directory entry itself; one of over 39 characters
// costs the file system a separate allocation per file on create and again on rename.
std::uint32_t temporary_stamp(unsigned long long thread, unsigned long long tick);

// Opens a fresh temporary file in the folder of path, for writing, and names it in temp_path.
// Returns the descriptor, or -1 with errno set.
int open_temporary(std::string_view path, std::string& temp_path);

}  // namespace qalt2morv
