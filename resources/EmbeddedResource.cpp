#include "EmbeddedResource.h"

#include <array>
#include <cctype>

#include <QFile>

// The resource data lives in a static library; naming its initialiser here
// makes the linker keep it, and registering it on first use means a caller
// never sees a ":/kolt" path that is not there yet.
static void RegisterKoltResources()
{
    Q_INIT_RESOURCE(kolt);
}

namespace kolt {

namespace {

struct Entry {
    std::string_view name;
    std::string_view file;
};

constexpr std::array kEntries{
    Entry{"ID_START", "ID_START.wav"},
    Entry{"ID_FINISH", "ID_FINISH.wav"},
    Entry{"CHECKBOX", "CHECKBOX.bmp"},
    Entry{"UNCHECKBOX", "UNCHECKBOX.bmp"},
    Entry{"GLYPH_ENTER", "GLYPH_ENTER.bmp"},
    Entry{"GLYPH_EXIT", "GLYPH_EXIT.bmp"},
    Entry{"GLYPH_CALENDAR", "GLYPH_CALENDAR.bmp"},
    Entry{"EMBLEM", "EMBLEM.png"},
    Entry{"MAINICON", "MAINICON.ico"},
};

constexpr std::string_view kPrefix = ":/kolt/";

void EnsureRegistered()
{
    static const bool registered = (RegisterKoltResources(), true);
    (void)registered;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

QString EmbeddedResource::Path(std::string_view name)
{
    for (const Entry& entry : kEntries) {
        if (!SameName(entry.name, name)) continue;
        EnsureRegistered();
        return QString::fromLatin1(kPrefix.data(), static_cast<qsizetype>(kPrefix.size())) +
               QString::fromLatin1(entry.file.data(), static_cast<qsizetype>(entry.file.size()));
    }
    return {};
}

QByteArray EmbeddedResource::Data(std::string_view name)
{
    const QString path = Path(name);
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QStringList EmbeddedResource::Names()
{
    QStringList names;
    for (const Entry& entry : kEntries)
        names << QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
    return names;
}

}  // namespace kolt
