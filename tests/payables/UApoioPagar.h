#pragma once
// Helpers shared by the payables tests: a second attachment to the test
// database (for races), the rows of a query as comparable texts, a payable
// entered by hand, the session and parameters the liquidations run with and
// a reading taken both ahead on a second attachment and on the connection.
#include "UApoioCadastros.h"
#include "UOutraEstacao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/ULeiturasAntecipadas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include <QDate>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

// A new attachment to the database file (the caller owns it).
inline TConexaoBanco* pgNovaConexao(const QString& caminho, const QString& nome)
{
  auto* c = new TConexaoBanco(TTipoConexao::DbExpress, nome);
  c->setCaminhoBanco(caminho);
  c->setUsuario(teste::usuarioBanco());
  c->setSenha(teste::senhaBanco());
  return c;
}

// This workstation's posting run while another workstation's cash posting of
// branch `empresa` on `dia` is still open on an attachment of its own (a
// cash-book entry of `valor`, debited, number `numOrd`); that one commits as
// soon as this one is seen waiting on a statement containing `trecho`, or
// after about ten seconds. True when the wait was seen. The posting's own
// failure passes to the caller once the other has committed.
inline bool pgComCaixaDeOutraEstacao(const QString& caminho, const QDate& dia, double valor,
                                     const std::function<void()>& lancamento, const QString& empresa = "01",
                                     const QString& trecho = "INSERT INTO MOVIMEN",
                                     const QString& numOrd = "900000000001")
{
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminho, "CnCaixaOutraEstacao"));
  outra->iniciarTransacao();
  {
    TConsulta q(outra.get());
    q.setSQL("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, DC, VALORMOV, HISTORICO, LANCAVULSO, "
             "SIMULADO, USUARIO) VALUES (:N, :E, '0000099', :D, 'D', :V, 'BALCAO', 'S', 'N', 'OUTRA')");
    q.ParamByName("N").setAsString(numOrd);
    q.ParamByName("E").setAsString(empresa);
    q.ParamByName("D").setAsDateTime(dia.startOfDay());
    q.ParamByName("V").setAsFloat(valor);
    q.ExecSQL();
  }
  std::atomic<bool> viu{false};
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminho, trecho, outra.get(), viu); });
  try {
    lancamento();
  } catch (...) {
    libera.join();
    throw;
  }
  libera.join();
  return viu;
}

// A report's gathering run twice: with its later sources read ahead on a
// second attachment, then inside a transaction, where everything is read on
// the connection itself. Returns {ahead, own connection}.
template <class F>
auto pgAdianteEPropria(TConexaoBanco* cn, F&& leitura)
{
  EXPECT_TRUE(TLeiturasAntecipadas(cn).ativo());
  auto adiante = leitura();
  cn->iniciarTransacao();
  EXPECT_FALSE(TLeiturasAntecipadas(cn).ativo());
  auto propria = leitura();
  cn->cancelar();
  return std::make_pair(std::move(adiante), std::move(propria));
}

// The rows of a query, each as its values joined by "|": numbers with two
// decimals, dates as yyyy-mm-dd, texts trimmed, null as "-".
inline QStringList pgLinhas(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) {
    QStringList valores;
    for (int i = 0; i < q.FieldCount(); ++i) {
      TCampo& f = q.Fields(i);
      if (f.IsNull()) valores << "-";
      else if (f.DataType() == TTipoCampo::ftFloat) valores << QString::number(f.AsFloat(), 'f', 2);
      else if (f.DataType() == TTipoCampo::ftDateTime) valores << f.AsDateTime().date().toString(Qt::ISODate);
      else valores << f.AsString().trimmed();
    }
    r << valores.join('|');
  }
  return r;
}

// The payables that `onde` (a condition on DOCUPAG) chooses, liquidated in
// full as a liquidation leaves them: what was left open paid by a full
// liquidation movement ("4") under a new number each, SITUACAO "2".
inline void pgLiquidaPorInteiro(TConexaoBanco* cn, const QString& onde)
{
  const QString aberto = QStringLiteral(
    "COALESCE(VALORDOCTO, 0) - COALESCE(VALORDESC, 0) + COALESCE(JUROSMULTA, 0)");
  for (const QString& sql :
       {QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, "
                       "ESTORNADO, ORDEMLIQPAGAR) SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, "
                       "LPAD(CAST(GEN_ID(G_NUMORD, 1) AS VARCHAR(12)), 12, '0'), '4', ") +
          aberto + QStringLiteral(" - COALESCE(VALORPAGO, 0), 'N', 0 FROM DOCUPAG WHERE ") + onde,
        QStringLiteral("UPDATE DOCUPAG SET SITUACAO = '2', VALORPAGO = ") + aberto + QStringLiteral(" WHERE ") + onde}) {
    TConsulta q(cn);
    q.setSQL(sql);
    q.ExecSQL();
  }
}

// A payable of supplier 000007 entered by hand: issued 01/03/2024, due
// 20/03/2024, operation "001", cash account 0000019, cost centre ADM.
inline TDocumentoEntradaPagar pgDocumentoManual(const QString& codDocto = "NF100", const QString& tipo = "DP",
                                                double valor = 100, double desconto = 0)
{
  TDocumentoEntradaPagar d;
  d.CodEmpresa = "01";
  d.CodFornec = "000007";
  d.TipoDocto = tipo;
  d.CodDocto = codDocto;
  d.DtEmissao = QDate(2024, 3, 1);
  d.DtVencimento = QDate(2024, 3, 20);
  d.ValorDocto = valor;
  d.ValorDesc = desconto;
  d.Historico = "Compra";
  d.CodMoeda = "01";
  d.CodOper = "001";
  d.ContaCxa = "0000019";
  d.CentroCusto = "ADM";
  return d;
}

// Fixture of the liquidation tests.
class PgTesteLiquidacao : public TesteCadastro {
protected:
  // User ADMIN of the payables in branch 01 on 10/03/2024; the accounting
  // period of 2024 open, accounts not per branch, payables integration on,
  // audit and integration rows written.
  void preparaSessaoPagar()
  {
    UsuarioAtual = "ADMIN";
    SistemaAtual = "PAG";
    EmpresaAtual = "01";
    DataMovAtual = "10/03/2024";
    for (const char* sql : {"DELETE FROM PARAINT", "INSERT INTO PARAINT (IMPCONTASPAGAR) VALUES ('S')",
                            "DELETE FROM PARACTB", "INSERT INTO PARACTB (CONTASPORFILIAL) VALUES ('N')",
                            "UPDATE FILIAIS SET LANCINICIO = '2024-01-01', LANCFIM = '2024-12-31' WHERE CODEMPRESA = '01'"})
      executar(QString::fromUtf8(sql));
    if (valor("SELECT COUNT(*) FROM PARACAD").toInt() == 0) executar("INSERT INTO PARACAD (USARLOG) VALUES ('S')");
    executar("UPDATE PARACAD SET USARLOG = 'S', USARINTEG = 'S'");
  }
};
