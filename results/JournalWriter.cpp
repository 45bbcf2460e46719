#include "JournalWriter.h"

#include <algorithm>
#include <chrono>

#include "AppendFile.h"
#include "ExaminationName.h"
#include "PlatformFiles.h"
#include "ResultsColumns.h"
#include "TrialRow.h"

namespace kolt {

namespace {
// While something is not on the disk, the thread tries again this often
// even if nothing new comes, so that a folder coming back is used soon.
constexpr auto kRetryInterval = std::chrono::seconds(2);

std::chrono::duration<double> Seconds(double seconds) { return std::chrono::duration<double>(seconds); }

}  // namespace

struct JournalWriter::Examination {
    // Shared with the window's thread, under the lock.
    std::string codeText, idPrefix;
    std::vector<std::string> rows;
    Sidecar sidecar;
    uint64_t sidecarVersion = 1;
    std::string stem;  // empty until the files are named
    size_t rowsOnDisk = 0;
    bool sidecarOnDisk = false;
    std::string lastError;

    // The writing thread's own.
    AppendFile file;
    bool created = false;  // the table is made under its name: the name is ours
    bool healthy = false;  // the open file holds the header and rows [0, rowsWritten)
    size_t rowsWritten = 0, rowsSynced = 0;
    uint64_t sidecarWritten = 0;
};

struct JournalWriter::State {
    std::string folder;
    Reporter report;
    Random random;
    SyncedNote syncedNote;

    std::mutex mutex;
    std::condition_variable wake, progress;
    uint64_t requested = 0, written = 0, synced = 0;
    uint64_t stopTicket = 0;
    bool stop = false;
    bool failing = false;
    std::vector<Handle> examinations;

    void Run();
    void Write(Examination& examination, std::vector<std::string>& errors);
    void Sync(Examination& examination, std::vector<std::string>& errors);
    void Fail(Examination& examination, const IoResult& result, std::vector<std::string>& errors);
    bool Saved(const Examination& examination) const {
        return !examination.stem.empty() && examination.rowsOnDisk == examination.rows.size() &&
               examination.sidecarOnDisk;
    }
    std::string TablePath(const Examination& examination) const {
        return PlatformFiles::Join(folder, examination.stem + std::string(ExaminationName::kTableSuffix));
    }
    std::string SidecarName(const Examination& examination) const {
        return examination.stem + std::string(ExaminationName::kSidecarSuffix);
    }
};

JournalWriter::JournalWriter(std::string folder, Reporter report, Random random, SyncedNote synced)
    : state_(std::make_shared<State>()) {
    state_->folder = std::move(folder);
    state_->report = std::move(report);
    state_->random = std::move(random);
    state_->syncedNote = std::move(synced);
    // The thread holds the state too: if it is ever left stuck in the system
    // at the end, what it uses stays alive.
    thread_ = std::thread([state = state_] { state->Run(); });
}

JournalWriter::~JournalWriter() {
    if (thread_.joinable()) Close(5.0);
}

const std::string& JournalWriter::Folder() const { return state_->folder; }

uint64_t JournalWriter::Enlist(const Handle& examination) {
    std::lock_guard lock(state_->mutex);
    state_->examinations.push_back(examination);
    state_->wake.notify_one();
    return ++state_->requested;
}

uint64_t JournalWriter::Begin(Handle& examination, const std::string& codeText, const std::string& idPrefix,
                              const Sidecar& sidecar) {
    examination = std::make_shared<Examination>();
    examination->codeText = codeText;
    examination->idPrefix = idPrefix;
    examination->sidecar = sidecar;
    return Enlist(examination);
}

uint64_t JournalWriter::Continue(Handle& examination, const std::string& stem, const Sidecar& sidecar,
                                 std::vector<std::string> rows) {
    examination = std::make_shared<Examination>();
    examination->stem = stem;
    examination->sidecar = sidecar;
    examination->rows = std::move(rows);
    // The name is the examination's own; what the file holds after the
    // interruption (a torn or foreign tail) is replaced by the rows it should hold.
    examination->created = true;
    examination->healthy = false;
    return Enlist(examination);
}

uint64_t JournalWriter::AddRow(const Handle& examination, std::string line) {
    std::lock_guard lock(state_->mutex);
    examination->rows.push_back(std::move(line));
    state_->wake.notify_one();
    return ++state_->requested;
}

uint64_t JournalWriter::UpdateSidecar(const Handle& examination, const Sidecar& sidecar) {
    std::lock_guard lock(state_->mutex);
    const std::string id = examination->sidecar.examinationId;
    examination->sidecar = sidecar;
    examination->sidecar.examinationId = id;
    examination->sidecarVersion += 1;
    examination->sidecarOnDisk = false;
    state_->wake.notify_one();
    return ++state_->requested;
}

bool JournalWriter::WaitWritten(uint64_t ticket, double seconds) {
    std::unique_lock lock(state_->mutex);
    return state_->progress.wait_for(lock, Seconds(seconds), [&] { return state_->written >= ticket; });
}

bool JournalWriter::WaitSynced(uint64_t ticket, double seconds) {
    std::unique_lock lock(state_->mutex);
    return state_->progress.wait_for(lock, Seconds(seconds), [&] { return state_->synced >= ticket; });
}

std::string JournalWriter::TablePath(const Handle& examination) {
    std::lock_guard lock(state_->mutex);
    return examination->stem.empty() ? std::string() : state_->TablePath(*examination);
}

std::vector<JournalWriter::Unsaved> JournalWriter::Close(double seconds) {
    std::unique_lock lock(state_->mutex);
    // What goes wrong from here on is in the answer; and a thread left stuck
    // in the system must not call into a front end that is gone.
    state_->report = nullptr;
    state_->stop = true;
    const uint64_t ticket = ++state_->requested;
    state_->stopTicket = ticket;
    state_->wake.notify_one();
    const bool finished = state_->progress.wait_for(lock, Seconds(seconds), [&] { return state_->synced >= ticket; });
    std::vector<Unsaved> unsaved;
    for (const Handle& examination : state_->examinations) {
        if (state_->Saved(*examination)) continue;
        Unsaved item;
        item.stem = examination->stem.empty() ? ExaminationName::Stem(examination->codeText, examination->idPrefix)
                                              : examination->stem;
        item.path = PlatformFiles::Join(state_->folder, item.stem + std::string(ExaminationName::kTableSuffix));
        item.reason = !finished ? "the folder did not answer in time"
                                : examination->lastError.empty() ? "not written" : examination->lastError;
        item.rows = examination->rows.size() - std::min(examination->rowsOnDisk, examination->rows.size());
        item.sidecar = !examination->sidecarOnDisk;
        item.table = ResultsColumns::HeaderLine();
        const std::string id = examination->sidecar.examinationId.empty()
                                   ? item.stem.substr(item.stem.find("_ses-") + 5)
                                   : examination->sidecar.examinationId;
        for (const std::string& row : examination->rows) item.table += TrialRow::CheckedLine(id, row);
        item.sidecarJson = examination->sidecar.Json();
        unsaved.push_back(std::move(item));
    }
    lock.unlock();
    if (finished)
        thread_.join();
    else
        thread_.detach();
    return unsaved;
}

void JournalWriter::State::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        if (stop && synced >= stopTicket) return;
        if (requested == synced && !stop) {
            const bool pending = std::any_of(examinations.begin(), examinations.end(),
                                             [this](const Handle& e) { return !Saved(*e); });
            if (pending)
                wake.wait_for(lock, kRetryInterval);
            else
                wake.wait(lock);
            if (requested == synced && !stop &&
                !std::any_of(examinations.begin(), examinations.end(), [this](const Handle& e) { return !Saved(*e); }))
                continue;
        }
        const uint64_t ticket = requested;
        const std::vector<Handle> round = examinations;
        lock.unlock();

        std::vector<std::string> errors;
        for (const Handle& examination : round) Write(*examination, errors);
        lock.lock();
        written = std::max(written, ticket);
        progress.notify_all();
        lock.unlock();
        for (const Handle& examination : round) Sync(*examination, errors);

        lock.lock();
        std::vector<SyncedTable> notes;
        for (const Handle& examination : round) {
            // A table that failed is vouched for by nothing until it is made again.
            examination->rowsOnDisk = examination->healthy ? examination->rowsSynced : 0;
            examination->sidecarOnDisk =
                examination->healthy && examination->sidecarWritten == examination->sidecarVersion;
            if (syncedNote && examination->healthy)
                notes.push_back({examination->stem, examination->rowsOnDisk});
        }
        // An examination that has ended and is all on the disk needs nothing more.
        const auto done = [this](const Handle& e) {
            const std::string& status = e->sidecar.status;
            if (status == Sidecar::kInProgress || !Saved(*e)) return false;
            e->file.Close();
            return true;
        };
        examinations.erase(std::remove_if(examinations.begin(), examinations.end(), done), examinations.end());
        const bool allSaved = std::none_of(examinations.begin(), examinations.end(),
                                           [this](const Handle& e) { return !Saved(*e); });
        std::string message;
        if (!errors.empty() && !failing) {
            failing = true;
            message = "The results could not be written to " + folder + ": " + errors.front() +
                      ".\nThe answers are kept in memory and written as soon as the folder takes them again; "
                      "the examination can go on.";
        } else if (errors.empty() && allSaved && failing) {
            failing = false;
            message = "The results are written to " + folder + " again: every answer so far is on the disk.";
        }
        // Reported before anyone waiting hears the round is over.
        if (!message.empty() && report) {
            const Reporter reporter = report;
            lock.unlock();
            reporter(message);
            lock.lock();
        }
        synced = std::max(synced, ticket);
        progress.notify_all();
        if (!notes.empty() && !stop) {
            const SyncedNote note = syncedNote;
            lock.unlock();
            note(notes);
            lock.lock();
        }
    }
}

void JournalWriter::State::Fail(Examination& examination, const IoResult& result, std::vector<std::string>& errors) {
    examination.healthy = false;
    errors.push_back(result.error);
    std::lock_guard lock(mutex);
    examination.lastError = result.error;
}

void JournalWriter::State::Write(Examination& examination, std::vector<std::string>& errors) {
    std::vector<std::string> rows;
    std::string codeText, idPrefix, examinationId;
    {
        std::lock_guard lock(mutex);
        const size_t from = examination.healthy ? examination.rowsWritten : 0;
        rows.assign(examination.rows.begin() + static_cast<long>(from), examination.rows.end());
        codeText = examination.codeText;
        idPrefix = examination.idPrefix;
        examinationId = examination.sidecar.examinationId;
    }
    // Each row is bound to its examination by its check, made here, where
    // the id is drawn.
    const auto line = [&examinationId](const std::string& body) {
        return TrialRow::CheckedLine(examinationId, body);
    };
    if (!examination.created) {
        IoResult result = PlatformFiles::CreateDirectories(folder);
        std::string stem, id;
        // A name already taken (another workstation, the same millisecond) is drawn again.
        for (int attempt = 0; result.ok() && attempt < 16; ++attempt) {
            id = ExaminationName::ExaminationId(idPrefix, random());
            stem = ExaminationName::Stem(codeText, id);
            bool exists = false;
            result = examination.file.CreateNew(
                PlatformFiles::Join(folder, stem + std::string(ExaminationName::kTableSuffix)), &exists);
            if (result.ok() || !exists) break;
            result = IoResult::Done();
        }
        if (result.ok() && !examination.file.IsOpen()) result = IoResult::Failed("no free name for " + stem);
        if (!result.ok()) return Fail(examination, result, errors);
        examination.created = true;
        {
            std::lock_guard lock(mutex);
            examination.stem = stem;
            examination.sidecar.examinationId = id;
        }
        examinationId = id;
        result = examination.file.Append(ResultsColumns::HeaderLine());
        if (result.ok()) result = examination.file.Sync();
        if (result.ok()) result = PlatformFiles::SyncDirectory(folder);
        if (!result.ok()) return Fail(examination, result, errors);
        examination.healthy = true;
    }
    if (!examination.healthy) {
        // Whatever the file holds now, torn or gone, is replaced by all it
        // should hold, in one atomic step.
        std::string table = ResultsColumns::HeaderLine();
        for (const std::string& row : rows) table += line(row);
        std::string json;
        uint64_t version = 0;
        {
            std::lock_guard lock(mutex);
            json = examination.sidecar.Json();
            version = examination.sidecarVersion;
        }
        examination.file.Close();
        const std::string path = TablePath(examination);
        // The folder may have lost the sidecar too. It goes first: a cut
        // between the two leaves a sidecar whose table is missing, which
        // every reader reports, never a table without the sidecar that
        // says whose it is.
        IoResult result = PlatformFiles::CreateDirectories(folder);
        if (result.ok()) result = PlatformFiles::WriteAtomically(folder, SidecarName(examination), json);
        if (result.ok())
            result = PlatformFiles::WriteAtomically(folder, examination.stem + std::string(ExaminationName::kTableSuffix),
                                                    table);
        if (result.ok()) result = examination.file.OpenExisting(path);
        if (!result.ok()) return Fail(examination, result, errors);
        examination.healthy = true;
        examination.rowsWritten = examination.rowsSynced = rows.size();
        examination.sidecarWritten = version;
        return;
    }
    if (rows.empty()) return;
    std::string data;
    for (const std::string& row : rows) data += line(row);
    IoResult result = examination.file.Append(data);
    if (!result.ok()) return Fail(examination, result, errors);
    examination.rowsWritten += rows.size();
}

void JournalWriter::State::Sync(Examination& examination, std::vector<std::string>& errors) {
    if (!examination.healthy) return;
    if (examination.rowsSynced < examination.rowsWritten) {
        IoResult result = examination.file.Sync();
        if (result.ok()) result = examination.file.StillAtPath();
        if (!result.ok()) return Fail(examination, result, errors);
        examination.rowsSynced = examination.rowsWritten;
    }
    std::string json;
    uint64_t version = 0;
    {
        std::lock_guard lock(mutex);
        version = examination.sidecarVersion;
        if (examination.sidecarWritten != version) json = examination.sidecar.Json();
    }
    if (json.empty()) return;
    IoResult result = PlatformFiles::WriteAtomically(folder, SidecarName(examination), json);
    if (!result.ok()) {
        errors.push_back(result.error);
        std::lock_guard lock(mutex);
        examination.lastError = result.error;
        return;
    }
    examination.sidecarWritten = version;
}

}  // namespace kolt
