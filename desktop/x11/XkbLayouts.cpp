#include "XkbLayouts.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XKBrules.h>

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "X11ErrorTrap.h"

namespace kolt {

namespace {

// The program's layouts as XKB names them.
constexpr std::array<std::pair<KeyboardLayout, std::string_view>, 2> kLayouts{{
    {KeyboardLayout::EnglishUnitedStates, "us"},
    {KeyboardLayout::Russian, "ru"},
}};

// Where xkeyboard-config keeps the rules files a bare rules name refers to.
constexpr const char* kRulesDirectory = "/usr/share/X11/xkb/rules/";

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> items;
    std::string::size_type start = 0;
    while (true) {
        auto comma = list.find(',', start);
        items.push_back(list.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

std::string Join(const std::vector<std::string>& items) {
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) list += (i ? "," : "") + items[i];
    return list;
}

// The five names the server was last given: rules file, model, layouts,
// variants, options.
struct RulesNames {
    std::string rules, model, layouts, variants, options;
};

std::optional<RulesNames> ReadRulesNames(Display* display) {
    char* rulesFile = nullptr;
    XkbRF_VarDefsRec defs{};
    if (!XkbRF_GetNamesProp(display, &rulesFile, &defs)) return std::nullopt;
    auto take = [](char* text) {
        std::string value = text ? text : "";
        std::free(text);
        return value;
    };
    RulesNames names{take(rulesFile), take(defs.model), take(defs.layout), take(defs.variant),
                     take(defs.options)};
    if (names.rules.empty()) return std::nullopt;
    return names;
}

void FreeComponents(XkbComponentNamesRec& names) {
    for (char* name : {names.keymap, names.keycodes, names.types, names.compat, names.symbols, names.geometry})
        std::free(name);
}

}  // namespace

XkbLayouts::XkbLayouts(Display* display) : display_(display) {
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    available_ = display_ != nullptr && XkbQueryExtension(display_, &opcode, &event, &error, &major, &minor);
}

std::string_view XkbLayouts::LayoutFor(KeyboardLayout layout) {
    for (auto [ours, xkb] : kLayouts)
        if (ours == layout) return xkb;
    return kLayouts.front().second;
}

void XkbLayouts::Activate(KeyboardLayout keyboardLayout) {
    const std::string_view layout = LayoutFor(keyboardLayout);
    if (!available_) return;
    X11ErrorTrap trap(display_);
    auto names = ReadRulesNames(display_);
    if (!names) return;

    std::optional<int> group;
    auto layouts = Split(names->layouts);
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i] == layout) {
            group = static_cast<int>(i);
            break;
        }
    if (!group)
        group = AddLayout(names->rules, names->model, names->layouts, names->variants, names->options, layout);
    if (group) XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(*group));
}

std::optional<int> XkbLayouts::AddLayout(const std::string& rules, const std::string& model,
                                          const std::string& layouts, const std::string& variants,
                                          const std::string& options, std::string_view layout) {
    auto layoutList = Split(layouts);
    if (layouts.empty()) layoutList.clear();
    if (layoutList.size() >= XkbNumKbdGroups) return std::nullopt;
    // Variants pair with layouts by position; the new layout gets the plain one.
    auto variantList = Split(variants);
    variantList.resize(layoutList.size());
    layoutList.emplace_back(layout);
    variantList.emplace_back();
    std::string newLayouts = Join(layoutList);
    std::string newVariants = variants.empty() ? std::string() : Join(variantList);

    std::string rulesPath = rules.front() == '/' ? rules : kRulesDirectory + rules;
    XkbRF_RulesPtr rulesFile = XkbRF_Load(rulesPath.data(), const_cast<char*>("C"), False, True);
    if (rulesFile == nullptr) return std::nullopt;

    std::string modelText = model, optionsText = options;
    XkbRF_VarDefsRec defs{};
    defs.model = modelText.empty() ? nullptr : modelText.data();
    defs.layout = newLayouts.data();
    defs.variant = newVariants.empty() ? nullptr : newVariants.data();
    defs.options = optionsText.empty() ? nullptr : optionsText.data();

    XkbComponentNamesRec components{};
    bool resolved = XkbRF_GetComponents(rulesFile, &defs, &components);
    XkbRF_Free(rulesFile, True);
    XkbDescPtr keymap = nullptr;
    if (resolved)
        keymap = XkbGetKeyboardByName(display_, XkbUseCoreKbd, &components, XkbGBN_AllComponentsMask,
                                      XkbGBN_AllComponentsMask & ~XkbGBN_GeometryMask, True);
    FreeComponents(components);
    if (keymap == nullptr) return std::nullopt;
    XkbFreeKeyboard(keymap, XkbAllComponentsMask, True);

    // Later readers of the names (setxkbmap -query, this class) must see the
    // keymap the server now has.
    std::string rulesName = rules;
    XkbRF_SetNamesProp(display_, rulesName.data(), &defs);
    return static_cast<int>(layoutList.size() - 1);
}

}  // namespace kolt
