/*
 * Text and file helpers for downloads: they take a file name or the query out of a URL, reduce a
 * name to one path component, and compute and compare MD5 digests. The functions share no state.
 * The view that UrlQuery returns points into the caller's text and must not outlive it.
 */
#include "sdk/core/download/DownloadFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <memory>
#include <vector>

#include <openssl/evp.h>

namespace Plovy::Download {

std::string UrlLastSegment(std::string_view url) {
    // The query goes first because it may contain slashes: "host/a/b.zip?p=x/y" yields "b.zip",
    // not "y". A path ending in "/" yields an empty text.
    url = url.substr(0, url.find_first_of("?#"));
    size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::string_view UrlQuery(std::string_view url) {
    url = url.substr(0, url.find('#'));
    const size_t mark = url.find('?');
    return mark == std::string_view::npos ? std::string_view{} : url.substr(mark + 1);
}

std::string SafeBaseName(std::string_view name) {
    size_t separator = name.find_last_of("/\\");
    if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
    std::string safe;
    for (char c : name) {
        // The unsigned cast keeps UTF-8 bytes, which are 0x80 and above and would be negative
        // where char is signed.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) safe.push_back(c);
    }
    if (safe.empty() || safe == "." || safe == "..") return "download";
    return safe;
}

std::optional<std::string> FileMD5(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
        error = "MD5 digest unavailable";
        return std::nullopt;
    }
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and sets the fail state, yet its bytes still count:
        // 100000 bytes arrive as 65536 and then 34464.
        if (in.gcount() > 0) EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = "read failed: " + file.string();
        return std::nullopt;
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0f]);
    }
    return hex;
}

bool SameDigest(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace Plovy::Download
