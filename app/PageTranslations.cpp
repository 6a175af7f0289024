// On a page each language's .po text is a file of its own, fetched only when the language is chosen
// (web/page.js writes it into the file system; app/RunWeb.cpp runs the page): read once it is there,
// and kept, as the tables made from it view into it. The desktop's game has them built in.
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "content/Texts.h"

std::string_view ShippedPoText(std::string_view poName) {
    static std::map<std::string, std::string, std::less<>> read;
    if (const auto it = read.find(poName); it != read.end()) return it->second;
    std::ifstream in(std::string(TWO_REPLIES_ASSETS "/translations/") + std::string(poName), std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return read.emplace(std::string(poName), text.str()).first->second;
}
