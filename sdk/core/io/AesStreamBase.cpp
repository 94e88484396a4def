#include "sdk/core/io/AesStreamBase.h"

#include <fstream>

#include "sdk/core/io/AESReader.h"
#include "sdk/core/io/AESWriter.h"
#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy::IO {

namespace {

void WriteError(const std::string& text) {
    Platform::SdkPlatform::Log()->Write(Platform::LogLevel::Error, text);
}

// Replaces `path` by its temporary sibling in one step.
std::filesystem::path TemporaryOf(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".temp";
    return temporary;
}

} // namespace

static_assert(AesStreamBase::ScrambleKey.size() == 69);

void AesStreamBase::Dispose() {
    if (mDisposed) return;
    mDisposed = true;
    DisposeStream();
}

void AesStreamBase::Scramble(std::span<uint8_t> bytes, size_t offset, size_t size) {
    if (offset > bytes.size() || size > bytes.size() - offset) throw AesStreamError("scramble range out of bounds");
    for (size_t i = 0; i < size; ++i) {
        bytes[offset + i] ^= static_cast<uint8_t>(ScrambleKey[i % ScrambleKeyCycle]);
    }
}

void AesStreamBase::EnCryptFile(const std::filesystem::path& path) {
    AESReader reader(path);
    if (reader.IsEncrypt()) {
        WriteError("尝试对已经加密的文件进行2次加密.sourceFileName = " + path.string());
        reader.Dispose();
        return;
    }
    const std::vector<uint8_t> bytes = reader.ReadAllBytes();
    reader.Dispose();
    const std::filesystem::path temporary = TemporaryOf(path);
    AESWriter writer(temporary);
    writer.WriteBytes(bytes);
    writer.Close();
    std::filesystem::rename(temporary, path);
}

void AesStreamBase::DeCryptFile(const std::filesystem::path& path) {
    AESReader reader(path);
    if (!reader.IsEncrypt()) {
        reader.Dispose();
        WriteError("试图解密一个非加密文件或文件无法解密.");
        return;
    }
    const std::vector<uint8_t> bytes = reader.ReadAllBytes();
    reader.Dispose();
    const std::filesystem::path temporary = TemporaryOf(path);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) throw AesStreamError(temporary.string() + " could not be written.");
    }
    std::filesystem::rename(temporary, path);
}

} // namespace Plovy::IO
