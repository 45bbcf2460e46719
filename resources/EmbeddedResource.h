#pragma once
// The sounds, pictures and emblem compiled into the executable, found by name.
// Names are matched without regard to case ("ID_start" finds ID_START.wav),
// which is how the flow and the desktop effects refer to them.

#include <string_view>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kolt {

class EmbeddedResource {
public:
    // The ":/kolt/..." path of the named resource; empty for an unknown name.
    static QString Path(std::string_view name);

    // The resource's bytes; empty for an unknown name.
    static QByteArray Data(std::string_view name);

    // Every resource name, upper case, in table order.
    static QStringList Names();
};

}  // namespace kolt
