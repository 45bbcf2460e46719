#pragma once
// Stores a workstation's batch in one transaction: each examination's row
// (made by the first batch that names it, owned from then on by the
// workstation that sent it), its sidecar, and its answers keyed by trial
// index. A row already stored with the same line is acknowledged again; one
// stored with another line is refused and recorded in the conflict table,
// never overwritten. What the workstation says of itself is noted in the same
// transaction. The commit is the acknowledgement: nothing is answered as
// stored before it.

#include <optional>
#include <vector>

#include <pqxx/pqxx>

#include "Upload.h"

namespace kolt::server {

class ExaminationStore {
public:
    // None, and nothing stored, when the sender's token is no longer valid.
    static std::optional<std::vector<ExaminationOutcome>> Store(pqxx::connection& connection, const Sender& sender,
                                                                const BatchUpload& upload);

private:
    static ExaminationOutcome StoreOne(pqxx::transaction_base& work, int workstationId,
                                       const UploadedExamination& examination);
    static void StoreAnswers(pqxx::transaction_base& work, int workstationId, const UploadedExamination& examination,
                             bool replaceSidecar, ExaminationOutcome& outcome);
};

}  // namespace kolt::server
