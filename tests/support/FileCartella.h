// The files of a folder and its sub-folders with their bytes, by their path
// inside it: taken to compare a folder before and after a command, and put
// back to start again from it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using FileCartella = std::map<std::string, std::vector<uint8_t>>;

// The bytes of a file (none when it cannot be read).
inline std::vector<uint8_t> ByteFile(const std::filesystem::path& p) {
    std::vector<uint8_t> b;
    if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        b.resize(static_cast<size_t>(std::max(0L, std::ftell(f))));
        std::fseek(f, 0, SEEK_SET);
        if (!b.empty() && std::fread(b.data(), 1, b.size(), f) != b.size()) b.clear();
        std::fclose(f);
    }
    return b;
}

inline FileCartella LeggiCartella(const std::filesystem::path& base) {
    FileCartella v;
    for (const auto& e : std::filesystem::recursive_directory_iterator(base))
        if (e.is_regular_file()) v[std::filesystem::relative(e.path(), base).generic_string()] = ByteFile(e.path());
    return v;
}

// Writes the files under base, their folders made; what else base holds
// stays.
inline void ScriviCartella(const std::filesystem::path& base, const FileCartella& c) {
    for (const auto& [nome, byte] : c) {
        const std::filesystem::path p = base / nome;
        std::filesystem::create_directories(p.parent_path());
        std::FILE* f = std::fopen(p.c_str(), "wb");
        ASSERT_NE(f, nullptr) << p;
        if (!byte.empty()) {
            EXPECT_EQ(std::fwrite(byte.data(), 1, byte.size(), f), byte.size());
        }
        std::fclose(f);
    }
}

// Every entry under the folder, folders too (empty ones included, each
// with "/" after its name) with the bytes of its files, the settings
// ("configurazione") left out: all that a command is to leave as it was.
inline FileCartella VociCartella(const std::filesystem::path& base) {
    FileCartella v;
    for (const auto& e : std::filesystem::recursive_directory_iterator(base)) {
        const std::string nome = std::filesystem::relative(e.path(), base).generic_string();
        if (nome.rfind("configurazione", 0) == 0) continue;
        v[nome + (e.is_directory() ? "/" : "")] = e.is_regular_file() ? ByteFile(e.path()) : std::vector<uint8_t>{};
    }
    return v;
}

// What differs between the two: " +name" for an entry added or changed,
// " -name" for one gone; empty when they are the same.
inline std::string DifferenzeCartella(const FileCartella& prima, const FileCartella& dopo) {
    std::string diversi;
    for (const auto& [nome, byte] : dopo)
        if (!prima.contains(nome) || prima.at(nome) != byte) diversi += " +" + nome;
    for (const auto& [nome, byte] : prima)
        if (!dopo.contains(nome)) diversi += " -" + nome;
    return diversi;
}
