// Tells the end-to-end test what the keyboard types right now, from
// outside the program: the locked XKB group, the layout it belongs to and
// the symbol the key right of Tab (Q on a US keyboard) gives in it.
// Output: "group=1 layout=ru key=Cyrillic_shorti".
// "lock N" first locks group N, to start the program from a known other group.

#include <cstdio>  // before XKBrules.h, which uses FILE

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XKBrules.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    Display* display = XkbOpenDisplay(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    if (argc == 3 && std::string(argv[1]) == "lock") {
        XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(std::atoi(argv[2])));
        XSync(display, False);
    }
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    int group = state.locked_group;

    std::vector<std::string> layouts;
    char* rules = nullptr;
    XkbRF_VarDefsRec names{};
    if (XkbRF_GetNamesProp(display, &rules, &names) && names.layout != nullptr) {
        std::stringstream list(names.layout);
        for (std::string item; std::getline(list, item, ',');) layouts.push_back(item);
    }
    std::free(rules);
    std::free(names.model);
    std::free(names.layout);
    std::free(names.variant);
    std::free(names.options);

    const KeyCode q = 24;  // <AD01> in the evdev keycodes
    KeySym sym = NoSymbol;
    if (XkbDescPtr keymap = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd)) {
        if (group < XkbKeyNumGroups(keymap, q)) sym = XkbKeySymEntry(keymap, q, 0, group);
        XkbFreeKeyboard(keymap, 0, True);
    }
    const char* symName = sym != NoSymbol ? XKeysymToString(sym) : nullptr;
    std::printf("group=%d layout=%s key=%s\n", group,
                group < static_cast<int>(layouts.size()) ? layouts[group].c_str() : "?", symName ? symName : "?");
    XCloseDisplay(display);
    return 0;
}
