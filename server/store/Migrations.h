#pragma once
// The schema as a list of numbered steps. A database records the steps it
// has had in schema_migrations; Apply runs the missing ones in order, each in
// its own transaction, so that an older store is brought up to date by the
// newer server and a step never runs twice.

#include <span>

#include <pqxx/pqxx>

namespace kolt::server {

class Migrations {
public:
    struct Step {
        int version;
        const char* sql;
    };

    // Returns how many steps it ran.
    static int Apply(pqxx::connection& connection);
    static int Latest();
    // The same for a list of steps of its own, recorded in its own table
    // (the operators' schema keeps its versions apart from the store's).
    static int ApplySteps(pqxx::connection& connection, const char* table, std::span<const Step> steps);
};

}  // namespace kolt::server
