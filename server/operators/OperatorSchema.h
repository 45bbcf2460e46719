#pragma once
// The operators' tables (accounts, the audit log) and the indexes the
// operator's pages need on the store's tables, as versioned steps of their
// own, applied after the store's schema.

#include <pqxx/pqxx>

namespace kolt::server::operators {

class OperatorSchema {
public:
    // The steps applied now (0 when the schema is current).
    static int Apply(pqxx::connection& connection);
};

}  // namespace kolt::server::operators
