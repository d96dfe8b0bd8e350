/*
 * Builds the two settings queries on first request and keeps them in function-level statics, which
 * stay their owners; callers get plain pointers. After PDescarta the next request builds a new
 * query on the connection DbOrvalis gives at that moment, and pointers taken earlier no longer
 * point to anything.
 */
#include "reporting/textprint/UDadosImpressao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include <memory>

namespace {
std::unique_ptr<TConsulta>& relatorP()
{
  static std::unique_ptr<TConsulta> q;
  return q;
}
std::unique_ptr<TConsulta>& rlPadrao()
{
  static std::unique_ptr<TConsulta> q;
  return q;
}
} // namespace

TConsulta* TDadosImpressao::RelatorP()
{
  if (!relatorP()) {
    relatorP() = std::make_unique<TConsulta>(TConexoesPrograma::get()->DbOrvalis());
    // Only the text is set here; the three parameters get no values yet.
    TLinhasSQL& sql = relatorP()->SQL();
    sql << QStringLiteral("select *") << QStringLiteral("from RelatorP") << QStringLiteral("where")
        << QStringLiteral("Sistema = :Sistema and") << QStringLiteral("OpcaoMenu = :OpcaoMenu and")
        << QStringLiteral("ConfigLocal = :ConfigLocal");
  }
  return relatorP().get();
}

TConsulta* TDadosImpressao::RlPadrao()
{
  if (!rlPadrao()) {
    rlPadrao() = std::make_unique<TConsulta>(TConexoesPrograma::get()->DbOrvalis());
    rlPadrao()->setSQL(QStringLiteral("Select * from RlPadrao"));
  }
  return rlPadrao().get();
}

void TDadosImpressao::PDescarta()
{
  relatorP().reset();
  rlPadrao().reset();
}
