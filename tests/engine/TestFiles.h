// Whole-file reads and writes for the engine's file tests; a failing call is
// reported as a test failure at the caller's test.
#pragma once

#include <string>
#include <vector>

// The file's bytes (empty when it cannot be opened, which fails the test).
std::vector<unsigned char> ReadWholeFile(const std::string& path);
// Replaces the file with exactly these bytes.
void WriteWholeFile(const std::string& path, const void* data, size_t size);
