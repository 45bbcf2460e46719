// The executable's own resources as the program looks them up: by name with
// any case, in Russian, and the WAVE ones played through PlaySoundA.

#include <cstring>
#include <string>

#include "CheckGroups.h"
#include "Win32Desktop.h"

namespace kolt::test {

namespace {

const WORD kRussian = MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT);

enum class Shape { Wave, Bitmap18x14, Icon32 };

struct ResourceCase {
    LPCSTR type;
    const char* typeName;
    const char* name;  // spelt as the code spells it, not as stored
    Shape shape;
};

#pragma pack(push, 2)
struct GroupIconHeader {
    WORD reserved, type, count;
};
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

std::string ShapeProblem(Shape shape, const unsigned char* data, DWORD size) {
    switch (shape) {
    case Shape::Wave:
        if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
            return "not a RIFF WAVE";
        return {};
    case Shape::Bitmap18x14: {
        if (size < sizeof(BITMAPINFOHEADER)) return "too short for a bitmap header";
        BITMAPINFOHEADER header;
        std::memcpy(&header, data, sizeof header);
        if (header.biWidth != 18 || header.biHeight != 14 || header.biBitCount != 4)
            return "bitmap " + std::to_string(header.biWidth) + " x " + std::to_string(header.biHeight) + ", " +
                   std::to_string(header.biBitCount) + " bits";
        return {};
    }
    case Shape::Icon32: {
        GroupIconHeader header;
        if (size < sizeof header) return "too short for an icon group";
        std::memcpy(&header, data, sizeof header);
        if (header.type != 1 || header.count == 0 || size < sizeof header + header.count * sizeof(GroupIconEntry))
            return "not an icon group";
        for (WORD i = 0; i < header.count; ++i) {
            GroupIconEntry entry;
            std::memcpy(&entry, data + sizeof header + i * sizeof entry, sizeof entry);
            if (entry.width == 32 && entry.height == 32) return {};
        }
        return "no 32 x 32 image";
    }
    }
    return "unknown shape";
}

}  // namespace

void CheckResources(CheckResults& results) {
    results.BeginGroup("resources (Russian, name in any case)");
    const ResourceCase cases[] = {
        {"WAVE", "WAVE", "id_start", Shape::Wave},
        {"WAVE", "WAVE", "ID_Finish", Shape::Wave},
        {RT_BITMAP, "BITMAP", "checkbox", Shape::Bitmap18x14},
        {RT_BITMAP, "BITMAP", "UNCHECKBOX", Shape::Bitmap18x14},
        {RT_GROUP_ICON, "GROUP_ICON", "MAINICON", Shape::Icon32},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.typeName) + " " + c.name;
        HRSRC found = ::FindResourceExA(nullptr, c.type, c.name, kRussian);
        if (!KOLT_CHECK(results, found != nullptr, what + " found")) continue;
        const DWORD size = ::SizeofResource(nullptr, found);
        HGLOBAL loaded = ::LoadResource(nullptr, found);
        const auto* data = static_cast<const unsigned char*>(::LockResource(loaded));
        const std::string problem = data == nullptr ? "cannot be loaded" : ShapeProblem(c.shape, data, size);
        KOLT_CHECK(results, problem.empty(), what + " content" + (problem.empty() ? "" : ": " + problem));
    }
    KOLT_CHECK(results, ::FindResourceExA(nullptr, "WAVE", "ID_NOSUCH", kRussian) == nullptr,
               "an unknown name is not found");

    // The choice boxes load their pictures this way.
    for (const char* name : {"checkbox", "UncheckBox"}) {
        HBITMAP bitmap = ::LoadBitmapA(::GetModuleHandleA(nullptr), name);
        BITMAP info{};
        const bool ok = bitmap != nullptr && ::GetObjectA(bitmap, sizeof info, &info) == sizeof info &&
                        info.bmWidth == 18 && info.bmHeight == 14;
        KOLT_CHECK(results, ok, std::string("LoadBitmapA ") + name + " gives 18 x 14");
        if (bitmap != nullptr) ::DeleteObject(bitmap);
    }
}

void CheckSounds(CheckResults& results) {
    results.BeginGroup("sounds");
    // Asynchronous play reports success even for a name that is not there,
    // so the sounds themselves are proved by playing them synchronously.
    struct SoundCase {
        const char* name;
        bool plays;
    };
    const SoundCase cases[] = {{"ID_start", true}, {"ID_Finish", true}, {"id_finish", true}, {"ID_NOSUCH", false}};
    HMODULE self = ::GetModuleHandleA(nullptr);
    for (const auto& c : cases) {
        const BOOL played = ::PlaySoundA(c.name, self, SND_SYNC | SND_RESOURCE | SND_NODEFAULT);
        KOLT_CHECK(results, (played != FALSE) == c.plays,
                   std::string(c.name) + (c.plays ? " plays" : " does not play"));
    }

    // The program's own asynchronous calls: they return at once, and a
    // second one takes over from the first.
    Win32Desktop desktop;
    const ULONGLONG start = ::GetTickCount64();
    desktop.PlaySound("ID_start");
    desktop.PlaySound("ID_Finish");
    const ULONGLONG elapsed = ::GetTickCount64() - start;
    KOLT_CHECK(results, elapsed < 2000, "asynchronous play returns at once (" + std::to_string(elapsed) + " ms)");
    ::PlaySoundA(nullptr, nullptr, 0);
}

}  // namespace kolt::test
