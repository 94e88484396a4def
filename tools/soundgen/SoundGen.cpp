// Writes placeholder sounds for the Sound and Music tables: a short tone per sound asset and a looping
// arpeggio per music asset, as 16-bit mono PCM. Music files keep the ".mp3" name the game asks for; the
// audio layer recognises the data by its header.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979;

// 32-bit FNV-1a, where the multiplication is meant to wrap. The same name gives the same hash in
// each run and on each platform, so the generated sounds are repeatable. The unsigned char
// matters: a signed one would extend bytes from 0x80 up and disturb the upper bits.
uint32_t Hash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// Writes the low byte first whatever the byte order of the host, as WAV data requires. Put32
// builds on it, low half first.
void Put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}

bool WriteWav(const fs::path& file, const std::vector<int16_t>& samples) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    uint32_t bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header, then the samples.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, kRate);
    // Bytes per second, then bytes per frame and bits per sample. All three follow from 16-bit
    // mono and must change together with the sample type or channel count.
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (int16_t s : samples) Put16(out, uint16_t(s));
    return bool(out);
}

std::vector<int16_t> Tone(const std::string& name) {
    uint32_t h = Hash(name);
    // The hash picks one of 24 semitones upward from 220 Hz; a remainder of 12 gives 440 Hz.
    double frequency = 220.0 * std::pow(2.0, (h % 24) / 12.0);
    // The remainder is taken before the multiplication, so the length is 0.12 to 0.36 seconds in
    // steps of 0.06.
    double seconds = 0.12 + (h >> 8) % 5 * 0.06;
    std::vector<int16_t> samples(size_t(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = double(i) / kRate;
        // The second factor rises to 1 within 2.5 ms, so that the tone does not start with a
        // click.
        double envelope = std::exp(-t * 9.0) * std::min(1.0, t * 400.0);
        // This factor is multiplied by t again in the sine, so the pitch heard rises twice as
        // fast: by 12% at 0.2 seconds.
        double sweep = frequency * (1.0 + 0.3 * t);
        samples[i] = int16_t(9000 * envelope * std::sin(2 * kPi * sweep * t));
    }
    return samples;
}

std::vector<int16_t> Loop(const std::string& name) {
    uint32_t h = Hash(name);
    const int steps[] = {0, 4, 7, 12, 7, 4, 0, -5};
    double root = 130.81 * std::pow(2.0, (h % 7) / 12.0);
    double note = 0.25;
    // Eight seconds hold 32 notes of 0.25 seconds, four whole passes over `steps`, so the file
    // ends at a pattern boundary.
    std::vector<int16_t> samples(size_t(8 * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = double(i) / kRate;
        int index = int(t / note);
        double local = t - index * note;
        double f = root * std::pow(2.0, steps[index % 8] / 12.0);
        double envelope = std::exp(-local * 6.0) * std::min(1.0, local * 200.0);
        // The steady second sine sounds an octave below the root. The amplitudes add up to at most
        // 6500, well inside 16 bits.
        samples[i] = int16_t(5000 * envelope * std::sin(2 * kPi * f * t) + 1500 * std::sin(2 * kPi * root / 2 * t));
    }
    return samples;
}

// Asset names of a table text: the "AssetName" column, arrays split at ';'.
std::vector<std::string> AssetNames(const fs::path& table) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    std::stringstream hs(line);
    for (std::string cell; std::getline(hs, cell, '\t');) header.push_back(cell.substr(0, cell.find(':')));
    size_t column = 0;
    while (column < header.size() && header[column] != "AssetName") ++column;
    std::vector<std::string> names;
    while (std::getline(in, line)) {
        std::stringstream ls(line);
        std::string cell;
        // Each pass overwrites `cell`, so a row that has the column leaves that column's text in
        // it.
        for (size_t c = 0; c <= column && std::getline(ls, cell, '\t'); ++c) {
        }
        std::stringstream parts(cell);
        for (std::string name; std::getline(parts, name, ';');)
            if (!name.empty()) names.push_back(name);
    }
    return names;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kestrune-soundgen SOUND_TABLE MUSIC_TABLE RESOURCE_ROOT\n");
        return 2;
    }
    fs::path root = argv[3];
    for (const std::string& name : AssetNames(argv[1]))
        if (!WriteWav(root / "Assets/Res/Sound" / (name + ".wav"), Tone(name))) return 1;
    for (const std::string& name : AssetNames(argv[2]))
        if (!WriteWav(root / "Assets/Res/Music" / (name + ".mp3"), Loop(name))) return 1;
    return 0;
}
