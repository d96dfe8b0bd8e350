// The holidays read once for a run of business-day questions: the same
// answers as the table, the table's later changes seen once the reading ends,
// and readings that nest.
#include "UBancoTeste.h"
#include "core/datas/UDatas.h"
#include "core/datas/UFeriadosEmMemoria.h"
#include <QDate>
#include <optional>

namespace {

class FeriadosEmMemoria : public TesteComBanco {};

TEST_F(FeriadosEmMemoria, MesmasRespostasDaTabelaEnquantoVive)
{
  executar("INSERT INTO FERIADOS (DATA, DESCRICAO) VALUES ('06/04', 'SEGUNDA')");
  executar("INSERT INTO FERIADOS (DATA, DESCRICAO) VALUES ('25/12', 'NATAL')");
  struct Caso { QDate dia, esperado; };
  const Caso casos[] = {
    {QDate(2026, 4, 4), QDate(2026, 4, 7)},     // Saturday before a Monday holiday
    {QDate(2026, 4, 3), QDate(2026, 4, 3)},     // a Friday
    {QDate(2027, 4, 6), QDate(2027, 4, 7)},     // the same holiday another year
    {QDate(2026, 12, 25), QDate(2026, 12, 28)}, // Friday holiday, then the weekend
  };
  for (const bool emMemoria : {false, true}) {
    std::optional<TFeriadosEmMemoria> lidos;
    if (emMemoria) lidos.emplace(conexao());
    EXPECT_EQ(TFeriadosEmMemoria::FAtivo(conexao()) != nullptr, emMemoria);
    for (const Caso& c : casos)
      EXPECT_EQ(FProximoDiaUtil(conexao(), c.dia), c.esperado) << c.dia.toString().toStdString() << emMemoria;
  }
  EXPECT_EQ(TFeriadosEmMemoria::FAtivo(conexao()), nullptr);
}

TEST_F(FeriadosEmMemoria, MudancaDaTabelaVistaAoFimDaLeituraELeiturasAninhadas)
{
  const QDate sexta(2026, 4, 3);
  {
    TFeriadosEmMemoria externo(conexao());
    executar("INSERT INTO FERIADOS (DATA, DESCRICAO) VALUES ('03/04', 'SEXTA')");
    EXPECT_EQ(FProximoDiaUtil(conexao(), sexta), sexta);
    {
      TFeriadosEmMemoria interno(conexao());
      EXPECT_EQ(TFeriadosEmMemoria::FAtivo(conexao()), &interno);
      EXPECT_EQ(FProximoDiaUtil(conexao(), sexta), QDate(2026, 4, 6));
    }
    EXPECT_EQ(TFeriadosEmMemoria::FAtivo(conexao()), &externo);
    EXPECT_EQ(FProximoDiaUtil(conexao(), sexta), sexta);
  }
  EXPECT_EQ(FProximoDiaUtil(conexao(), sexta), QDate(2026, 4, 6));
}

} // namespace
