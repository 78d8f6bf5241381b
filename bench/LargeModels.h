#pragma once
// The large public models beside the checkout (../shared/data/mps-large), decompressed into a
// scratch folder for the benchmarks; and the generated models of a given size.
#include <string>
#include <vector>

struct BenchModel {
    std::string title;
    std::string path;
};

// Decompresses every "*.mps.gz" of `from` into `scratch` (once); the files it could give.
std::vector<BenchModel> largePublicModels(const std::string& from, const std::string& scratch);
