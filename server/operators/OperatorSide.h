#pragma once
// What kolt-server's verbs need of the operator's side: the operators'
// schema, `operator add NAME` (the password asked twice), and the pages
// installed on the HTTP listener over the server's database pool.

#include <iosfwd>
#include <memory>
#include <string>

#include <pqxx/pqxx>

#include "OperatorRoutes.h"
#include "PgOperatorStore.h"

namespace kolt::server::operators {

class OperatorSide {
public:
    OperatorSide(PgOperatorStore::Runner run, pages::OperatorRoutes::Options options);

    void Install(httplib::Server& server) { routes_.Install(server); }

    static int ApplySchema(pqxx::connection& connection);
    // 0 added, 1 refused (a bad or taken name, a password not given twice alike).
    static int AddOperator(pqxx::connection& connection, const std::string& name, std::istream& in,
                           std::ostream& out, std::ostream& err, bool terminal);

private:
    PgOperatorStore store_;
    pages::OperatorRoutes routes_;
};

}  // namespace kolt::server::operators
