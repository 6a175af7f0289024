// On a page each language's .po text is a file of its own, fetched only when the language is chosen
// (web/page.js writes it into the file system; app/RunWeb.cpp runs the page): read once it is there,
// and kept, as the tables made from it view into it. The desktop's game has them built in.
#include <cstdio>
#include <map>
#include <string>

#include "content/Texts.h"

std::string_view ShippedPoText(std::string_view poName) {
    static std::map<std::string, std::string, std::less<>> read;
    if (const auto it = read.find(poName); it != read.end()) return it->second;
    // C's files, not C++'s streams: those would bring their locales into the page's wasm (70 kB).
    std::FILE* file = std::fopen((std::string(TWO_REPLIES_ASSETS "/translations/") + std::string(poName)).c_str(), "rb");
    if (!file) return {};
    std::string text;
    char chunk[16384];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
    std::fclose(file);
    return read.emplace(std::string(poName), std::move(text)).first->second;
}
