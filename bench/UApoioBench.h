#pragma once
// What the database measuring programs share: the connection to the bench
// database and the main that creates it in a temporary folder, prepares it
// and runs the benchmarks.
#include "UModoCurto.h"
#include "UCriaBancoBench.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/base/UFusoProcesso.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "schema/UCriacaoBanco.h"
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace apoio_bench {

// The bench database's path (set by rodaBench).
inline QString g_banco;
// A copy of it opened through a Firebird server, when ORV_TESTE_SERVIDOR
// ("127.0.0.1/porta", as scripts/servidor_teste.sh prints it) and
// ORV_TESTE_SERVIDOR_SENHA are set: "127.0.0.1/porta:/caminho"; else empty.
inline QString g_bancoServidor;
inline QString g_senhaServidor;

inline std::unique_ptr<TConexaoBanco> conectar(const QString& nome, bool viaServidor = false)
{
  auto c = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, nome);
  c->setCaminhoBanco(viaServidor ? g_bancoServidor : g_banco);
  c->setUsuario("SYSDBA");
  c->setSenha(viaServidor ? g_senhaServidor : QStringLiteral("masterkey"));
  c->conectar();
  return c;
}

// A statement without parameters, run as written.
inline void executa(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setParamCheck(false);
  q.setSQL(sql);
  q.ExecSQL();
}

// Reads every column of every row of an open result, as a bare statement's
// reader would; the number of rows.
inline size_t leTudo(TConsulta& q)
{
  size_t n = 0;
  for (; !q.Eof(); q.Next(), ++n)
    for (int i = 0; i < q.FieldCount(); ++i) benchmark::DoNotOptimize(q.valor(i));
  return n;
}

// The day the benches' movements are dated on, and days around it: today, as
// a new database starts its cash the day before its creation and refuses
// cash movements up to that day.
inline QDate dataBench(int dias = 0) { return QDate::currentDate().addDays(dias); }
// A date as a literal of a statement ('yyyy-mm-dd').
inline QString sqlData(const QDate& d) { return d.toString(QStringLiteral("''yyyy-MM-dd''")); }

// What the payables benches share: branch 01 open for accounting from 2024 to
// a year after today, accounts not per branch, audit and integration rows
// written, user ADMIN of the payables on 10/03/2024 (a bench dated today
// sets its own movement date).
inline void preparaPagar(TConexaoBanco* cn)
{
  for (const QString& sql : {QStringLiteral("DELETE FROM PARACTB"),
                             QStringLiteral("INSERT INTO PARACTB (CONTASPORFILIAL) VALUES ('N')"),
                             QStringLiteral("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, LANCINICIO, LANCFIM) "
                                            "VALUES ('01', 'FILIAL UM', %1, %2) MATCHING (CODEMPRESA)")
                               .arg(QStringLiteral("'2024-01-01'"), sqlData(dataBench(365)))})
    executa(cn, sql);
  if (TConsulta q(cn); true) {
    q.setSQL("SELECT COUNT(*) FROM PARACAD");
    q.Open();
    if (q.Fields(0).AsInteger() == 0) executa(cn, "INSERT INTO PARACAD (USARLOG) VALUES ('S')");
  }
  executa(cn, "UPDATE PARACAD SET USARLOG = 'S', USARINTEG = 'S'");
  IntegracaoAtiva = true;
  UsuarioAtual = "ADMIN";
  SistemaAtual = "PAG";
  DataMovAtual = "10/03/2024";
}

// The accounting of operation type 070 of branch 01: one rule line, the
// settled amount from the bank (1.1.02, reduced 101) to the customers
// (1.1.03, reduced 201) with history 00001.
inline void preparaRegraContabilReceber(TConexaoBanco* cn)
{
  for (const char* sql : {
         "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '070', 'F', 1)",
         "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
         "VALUES ('01', '070', 'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'BANCO', '1')",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('BANCO', '01', 'AC', 101)",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CLI', '01', 'CR', 201)",
         "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'RECEBIMENTO DE CLIENTE')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (101, '01', '1.1.02', 'BANCO')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (201, '01', '1.1.03', 'CLIENTES')",
       })
    executa(cn, QString::fromUtf8(sql));
}

// The program's main: a fresh database named arquivo in a temporary folder,
// prepara run on it (when given), then the registered benchmarks.
inline int rodaBench(int argc, char** argv, const QString& arquivo,
                     const std::function<void(TConexaoBanco*)>& prepara = nullptr)
{
  PFixaFusoHorarioProcesso();  // as the program's own start does
  QCoreApplication app(argc, argv);
  QTemporaryDir pasta;
  QDir::setCurrent(pasta.path());
  g_banco = pasta.path() + '/' + arquivo;
  criaBanco(g_banco);
  if (prepara) {
    auto cn = conectar("CnPreparo");
    prepara(cn.get());
  }
  // The server's copy is taken once the embedded attachment is gone: a file
  // is never open in both at once.
  const QString servidor = qEnvironmentVariable("ORV_TESTE_SERVIDOR").trimmed();
  g_senhaServidor = qEnvironmentVariable("ORV_TESTE_SERVIDOR_SENHA").trimmed();
  if (!servidor.isEmpty() && !g_senhaServidor.isEmpty()) {
    const QString copia = pasta.path() + "/SERVIDOR-" + arquivo;
    if (QFile::copy(g_banco, copia)) g_bancoServidor = servidor + ':' + copia;
  }
  return apoio_bench::rodaCasos(&argc, argv);
}


// The bare statements of a settlement's bank movement and of its accounting
// (one rule line posted as a debit and a credit LANCCTB row), as the
// liquidation benches write them beside the program's path.
struct TMoviBanBare {
  QString empresa, banco, agencia, conta, numOrd, numDoc, dc, historico, rotina;
  QDate data;
  double valor = 0;
  bool comCentroCusto = false;   // the payables' rows carry CENTROCUSTO and REFDEPOSITO
  QString centroCusto;
};

inline void insereMoviBanBare(TConsulta& q, const TMoviBanBare& m)
{
  const QString extra = m.comCentroCusto ? QStringLiteral(", CENTROCUSTO, REFDEPOSITO") : QString();
  const QString extraValores = m.comCentroCusto ? QStringLiteral(", :CC, 0") : QString();
  q.setSQL("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, "
           "VALORMOV, CONCILIADO, LANCAVULSO, CODMOEDA, HISTORICO, DATAHORA" + extra +
           ", CODEMPRESAORIGEM, ROTINADEORIGEM) VALUES (:E, :Banco, :Agen, :Conta, :Data, :NumOrd, '007', :NumDoc, :DC, "
           ":Valor, 'N', 'N', '01', :Hist, :DH" + extraValores + ", :E, :Rotina)");
  q.ParamByName("E").setAsString(m.empresa);
  q.ParamByName("Banco").setAsString(m.banco);
  q.ParamByName("Agen").setAsString(m.agencia);
  q.ParamByName("Conta").setAsString(m.conta);
  q.ParamByName("Data").setAsDateTime(m.data.startOfDay());
  q.ParamByName("NumOrd").setAsString(m.numOrd);
  q.ParamByName("NumDoc").setAsString(m.numDoc);
  q.ParamByName("DC").setAsString(m.dc);
  q.ParamByName("Valor").setAsFloat(m.valor);
  q.ParamByName("Hist").setAsString(m.historico);
  q.ParamByName("DH").setAsDateTime(QDateTime::currentDateTime());
  if (m.comCentroCusto) q.ParamByName("CC").setAsString(m.centroCusto);
  q.ParamByName("Rotina").setAsString(m.rotina);
  q.ExecSQL();
}

struct TContaBare {
  int reduzida = 0;
  QString analitica;
};

// Debit first (sequence 0, drawing the entry number), then the credit.
inline void insereLancamentosBare(TConsulta& q, const QString& codDocto, const QDate& data, double valor,
                                  const QString& numOrd, const TContaBare& debito, const TContaBare& credito,
                                  const QString& historico, const QString& codigoHis = QStringLiteral("00001"))
{
  q.setSQL("INSERT INTO LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, TIPOLANC, CODDOCTO, DT_LANC, "
           "NATUREZA, VALORLANC, CODIGOHIS, USUARIO, DATAHORA, NUMORD, HISTORICO) VALUES ('01', "
           "GEN_ID(G_NLANCCTB, :Passo), :S, :Conta, :Anal, 'D', :D, :Data, :Nat, :V, :His, 'ADMIN', :DH, :NumOrd, "
           ":Hist)");
  const QString dataHora = "100324" + QTime::currentTime().toString("hhmmss");
  for (int s = 0; s < 2; ++s) {
    const TContaBare& c = s == 0 ? credito : debito;
    q.ParamByName("Passo").setAsInteger(s == 0 ? 1 : 0);
    q.ParamByName("S").setAsInteger(s);
    q.ParamByName("Conta").setAsInteger(c.reduzida);
    q.ParamByName("Anal").setAsString(c.analitica);
    q.ParamByName("D").setAsString(codDocto);
    q.ParamByName("Data").setAsDateTime(data.startOfDay());
    q.ParamByName("Nat").setAsString(s == 0 ? "C" : "D");
    q.ParamByName("V").setAsFloat(valor);
    q.ParamByName("DH").setAsString(dataHora);
    q.ParamByName("NumOrd").setAsString(numOrd);
    q.ParamByName("His").setAsString(codigoHis);
    q.ParamByName("Hist").setAsString(historico);
    q.ExecSQL();
  }
}

} // namespace apoio_bench
