#include "JournalRig.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

namespace kolt::test {

TemporaryFolder::TemporaryFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("kolt-results-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

void Reports::Add(const std::string& message) {
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
}

std::vector<std::string> Reports::Taken() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

size_t Reports::Count() {
    std::lock_guard lock(mutex_);
    return messages_.size();
}

JournalRig::JournalRig(const std::filesystem::path& folder, std::vector<uint32_t> randomValues,
                       std::string workstation, double resumeWithin, JournalWriter::SyncedNote synced)
    : random_(std::move(randomValues)) {
    wallClock.year = 2026;
    wallClock.month = 12;
    wallClock.day = 24;
    wallClock.hour = 12;
    wallClock.utcOffsetMinutes = 180;
    view.timeOfDay = 0.5;  // noon
    view.choices[FlowElement::rgSex] = "Женский";
    view.choices[FlowElement::rgEducation] = "Высшее";
    view.texts[FlowElement::DateEdit] = "11.11.1980";
    JournalHooks hooks;
    hooks.reportLater = [this](const std::string& message) { later.Add(message); };
    hooks.reportNow = [this](const std::string& message) { now.Add(message); };
    hooks.steadySeconds = [this] { return steady; };
    hooks.localNow = [this] { return wallClock; };
    hooks.random = [this] {
        if (nextRandom_ < random_.size()) return random_[nextRandom_++];
        return static_cast<uint32_t>(++nextRandom_);
    };
    hooks.workstation = std::move(workstation);
    hooks.synced = std::move(synced);
    journal = std::make_unique<ResultsJournal>(folder.string(), hooks, resumeWithin);
    flow.SetObserver(journal.get());
    flow.FormCreate();
}

void JournalRig::Register(const std::string& code, const std::string& surname) {
    view.texts[FlowElement::EditUser] = code;
    view.texts[FlowElement::EditPassword] = surname;
    view.birthDate = view.today - 9000;
    flow.OKButtonClick();  // registration begins
    view.texts[FlowElement::EditUser] = code;
    view.texts[FlowElement::EditPassword] = surname;
    flow.BtnEnterClick();  // accepted
}

void JournalRig::ConfirmAboutAgain() { flow.OKButtonClick(); }

void JournalRig::LeaveTryOut() {
    flow.ImageAClick();
    flow.FormKeyDown(Key::Enter);
}

void JournalRig::Answer(const std::string& picks, double seconds) {
    for (char pick : picks) pick == 'A' ? flow.ImageAClick() : flow.ImageBClick();
    steady += seconds;
    view.timeOfDay += seconds / 86400.0;
    flow.FormKeyDown(Key::Enter);
}

void JournalRig::Close() { flow.FormClose(); }

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string JsonValue(const std::string& json, const std::string& key) {
    const std::string quoted = "\"" + key + "\": ";
    size_t at = json.find(quoted);
    if (at == std::string::npos) return "<missing>";
    at += quoted.size();
    if (json.compare(at, 4, "null") == 0) return "null";
    if (json[at] != '"') {
        size_t end = json.find_first_of(",\n}", at);
        return json.substr(at, end - at);
    }
    std::string value;
    for (size_t i = at + 1; i < json.size() && json[i] != '"'; ++i) {
        if (json[i] == '\\' && i + 1 < json.size()) {
            char c = json[++i];
            value += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        } else {
            value += json[i];
        }
    }
    return value;
}

std::vector<WrittenExamination> ReadFolder(const std::filesystem::path& folder) {
    std::vector<WrittenExamination> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = "_beh.json";
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        WrittenExamination examination;
        examination.stem = name.substr(0, name.size() - suffix.size());
        examination.sidecar = ReadText(entry.path());
        examination.table = ResultsReader::Parse(ReadText(folder / (examination.stem + "_beh.tsv")));
        found.push_back(std::move(examination));
    }
    // In the order they began.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::pair(JsonValue(a.sidecar, "started"), a.stem) < std::pair(JsonValue(b.sidecar, "started"), b.stem);
    });
    return found;
}

}  // namespace kolt::test
