#include "OperatorSide.h"

#include <ostream>

#include "OperatorSchema.h"
#include "PasswordHash.h"
#include "PasswordPrompt.h"
#include "Utf8.h"

namespace kolt::server::operators {

namespace {

// A name an operator types at the login: printable UTF-8, no blanks at its ends.
bool GoodName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.front() == ' ' || name.back() == ' ') return false;
    if (kolt::Utf8::Repaired(name) != name) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

OperatorSide::OperatorSide(PgOperatorStore::Runner run, pages::OperatorRoutes::Options options)
    : store_(std::move(run)), routes_(store_, options) {}

int OperatorSide::ApplySchema(pqxx::connection& connection) { return OperatorSchema::Apply(connection); }

int OperatorSide::AddOperator(pqxx::connection& connection, const std::string& name, std::istream& in,
                              std::ostream& out, std::ostream& err, bool terminal) {
    if (!GoodName(name)) {
        err << "kolt-server: an operator's name is 1 to 64 printable characters, without blanks at its ends\n";
        return 1;
    }
    OperatorSchema::Apply(connection);
    std::optional<std::string> password = auth::PasswordPrompt::AskTwice(in, err, terminal);
    if (!password) return 1;
    if (!PgOperatorStore::AddOperator(connection, name, auth::PasswordHash::Make(*password))) {
        err << "kolt-server: an operator named \"" << name << "\" exists already\n";
        return 1;
    }
    out << "kolt-server: operator \"" << name << "\" added\n";
    return 0;
}

}  // namespace kolt::server::operators
