#pragma once
// The schema as a list of numbered steps. A database records the steps it
// has had in schema_migrations; Apply runs the missing ones in order, each in
// its own transaction, so that an older store is brought up to date by the
// newer server and a step never runs twice.

#include <pqxx/pqxx>

namespace kolt::server {

class Migrations {
public:
    // Returns how many steps it ran.
    static int Apply(pqxx::connection& connection);
    static int Latest();
};

}  // namespace kolt::server
