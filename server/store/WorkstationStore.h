#pragma once
// The enrolled workstations: enrolment (a new token, only its hash kept),
// revocation, the lookup of a request's token, and what each workstation
// last said of itself (version, platform, backlog, the examination on screen).

#include <optional>
#include <string>

#include <pqxx/pqxx>

#include "Upload.h"

namespace kolt::server {

class WorkstationStore {
public:
    // The new token; throws std::runtime_error when the name is taken.
    static std::string Add(pqxx::connection& connection, const std::string& name);
    // False when no workstation of that name is enrolled.
    static bool Revoke(pqxx::connection& connection, const std::string& name);
    // The workstation for a token that is enrolled and not revoked.
    static std::optional<Sender> Authenticate(pqxx::connection& connection, const std::string& token);
    // Notes what the workstation says of itself; false when its token is no
    // longer valid (revoked or replaced since it was admitted), in which
    // case the transaction must store nothing.
    static bool NoteReport(pqxx::transaction_base& work, const Sender& sender, const WorkstationReport& report);
};

}  // namespace kolt::server
