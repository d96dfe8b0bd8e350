#include "schema/steps/ULinhasIniciais.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include <QStringList>

namespace {

bool li_vazia(TConexaoBanco* cn, const QString& sql, const QString& parametro = {}, const QString& valor = {})
{
  TConsulta q(cn);
  q.setSQL(sql);
  if (!parametro.isEmpty()) q.ParamByName(parametro).setAsString(valor);
  q.Open();
  return q.IsEmpty();
}

void li_executa(TConexaoBanco* cn, const QString& sql, const QList<QPair<QString, QString>>& parametros = {})
{
  TConsulta q(cn);
  q.setSQL(sql);
  for (const auto& p : parametros) q.ParamByName(p.first).setAsString(p.second);
  q.ExecSQL();
}

// "1" when the first row of the parameter table holds "S" in the column.
QString li_obriga(TConexaoBanco* cn, const QString& tabela, const QString& campo)
{
  if (!TFuncoesBD::FExisteCampo(cn, tabela, campo)) return QStringLiteral("0");
  TConsulta q(cn);
  q.setSQL("SELECT FIRST 1 " + campo + " FROM " + tabela);
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("S") ? QStringLiteral("1")
                                                                                : QStringLiteral("0");
}

// The identifier of a new row: the table's before-insert trigger numbers a
// row given 0; without it, the generator (or the highest identifier) does.
QString li_novoId(TConexaoBanco* cn, const QString& tabela, const QString& generator)
{
  TConsulta t(cn);
  t.setSQL(QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = :T AND RDB$TRIGGER_TYPE = 1 "
                          "AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"));
  t.ParamByName("T").setAsString(tabela);
  t.Open();
  if (!t.IsEmpty()) return QStringLiteral("0");
  if (!li_vazia(cn, QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :G"), "G", generator))
    return "GEN_ID(" + generator + ", 1)";
  return "(SELECT COALESCE(MAX(ID), 0) + 1 FROM " + tabela + ")";
}

// The 16 mandatory-field settings, each written only when its routine and
// field are missing (the table's own rows are never overwritten).
void li_camposObrigatorios(TConexaoBanco* cn)
{
  if (!TFuncoesBD::FExisteTabela(cn, QStringLiteral("CAMPOSOBRIGATORIOS"))) return;
  const QString limite = li_obriga(cn, "PARACAD", "OBRIGALIMITECREDITO");
  const QString nascimento = li_obriga(cn, "PARATLM", "DATANASCIMENTOOBRIGATORIO");
  const struct {
    const char* rotina;
    const char* campo;
    QString obrigatorio;
  } linhas[] = {
    {"PRODUTO", "REFERENCIA", "0"},   {"PRODUTO", "REFERENCIAFABRICANTE", "0"},
    {"PRODUTO", "GRUPO", "0"},        {"PRODUTO", "SUBGRUPO", "0"},
    {"PRODUTO", "FAMILIA", "0"},      {"PRODUTO", "FABRICANTE", "0"},
    {"PRODUTO", "PRINCIPALFORNECEDOR", "0"},
    {"CLIENTE", "LIMITECREDITO", limite},
    {"CLIENTE", "DATANASCIMENTO", nascimento},
    {"CLIENTE", "RENOVARCADASTRO", "0"}, {"CLIENTE", "TELEFONE", "0"},
    {"CLIENTE", "EMAIL", "1"},        {"CLIENTE", "STATUS", "0"},
    {"CLIENTE", "ROTA", "0"},         {"CLIENTE", "SEGMENTO", "0"},
    {"CLIENTE", "VENDEDOR", "0"},
  };
  const QString id = li_novoId(cn, "CAMPOSOBRIGATORIOS", "GEN_CAMPOSOBRIGATORIOS");
  for (const auto& l : linhas) {
    const QString par = QString::fromLatin1(l.rotina) + QString::fromLatin1(l.campo);
    if (!li_vazia(cn, QStringLiteral("SELECT 1 FROM CAMPOSOBRIGATORIOS WHERE ROTINA || CAMPO = :P"), "P", par))
      continue;
    li_executa(cn, "INSERT INTO CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO, OBRIGATORIO) VALUES (" + id +
                     ", :R, :C, " + l.obrigatorio + ")",
               {{"R", QString::fromLatin1(l.rotina)}, {"C", QString::fromLatin1(l.campo)}});
  }
}

void li_semeia(TConexaoBanco* cn)
{
  const auto tem = [cn](const char* tabela) { return TFuncoesBD::FExisteTabela(cn, QString::fromLatin1(tabela)); };

  if (tem("PARACTB") && TFuncoesBD::FExisteCampo(cn, "PARACTB", "CONTASPORFILIAL") &&
      li_vazia(cn, QStringLiteral("SELECT FIRST 1 1 FROM PARACTB")))
    li_executa(cn, QStringLiteral("INSERT INTO PARACTB (CONTASPORFILIAL) VALUES ('S')"));

  if (tem("IDENMOE") && li_vazia(cn, QStringLiteral("SELECT 1 FROM IDENMOE WHERE CODMOEDA = '01'")))
    li_executa(cn, QStringLiteral("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA) "
                                  "VALUES ('01', 'REAL', 'R$', '999.999.999,99')"));

  // The namespace under which the CT-e schemas are loaded: the one the
  // published schemas declare.
  if (tem("PARACTE") && li_vazia(cn, QStringLiteral("SELECT FIRST 1 1 FROM PARACTE")))
    li_executa(cn, QStringLiteral("INSERT INTO PARACTE (PORTALFISCAL) VALUES (:P)"),
               {{"P", QString::fromLatin1(kPortalFiscalCTe)}});

  if (tem("PARACXA") && li_vazia(cn, QStringLiteral("SELECT FIRST 1 1 FROM PARACXA")))
    li_executa(cn, QStringLiteral("INSERT INTO PARACXA DEFAULT VALUES"));

  // The bank-entry types the payments and receipts carry: "001", the type of
  // the cheque and borderô movements and the one the payment windows propose,
  // and a receiving type when the database has none.
  if (tem("TIPOLAN")) {
    if (li_vazia(cn, QStringLiteral("SELECT 1 FROM TIPOLAN WHERE CODIGO = :C"), "C", QString::fromLatin1(kTipoLanPagamento)))
      li_executa(cn, QStringLiteral("INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES (:C, 'PAGAMENTO', 'D')"),
                 {{"C", QString::fromLatin1(kTipoLanPagamento)}});
    if (li_vazia(cn, QStringLiteral("SELECT FIRST 1 1 FROM TIPOLAN WHERE TIPO = 'C'")) &&
        li_vazia(cn, QStringLiteral("SELECT 1 FROM TIPOLAN WHERE CODIGO = :C"), "C", QString::fromLatin1(kTipoLanRecebimento)))
      li_executa(cn, QStringLiteral("INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES (:C, 'RECEBIMENTO', 'C')"),
                 {{"C", QString::fromLatin1(kTipoLanRecebimento)}});
  }

  // The cash reversal account, when the cash parameters name none: the
  // account of the chart kept for it (with its group and subgroup), unless
  // one of those codes is an account of the user's of another nature.
  if (tem("PARACXA") && tem("PCONTAS") && TFuncoesBD::FExisteCampo(cn, "PARACXA", "CONTAESTCP") &&
      !li_vazia(cn, QStringLiteral("SELECT FIRST 1 1 FROM PARACXA WHERE TRIM(COALESCE(CONTAESTCP, '')) = ''"))) {
    const QString conta = QString::fromLatin1(kContaEstornoCaixa);
    const struct {
      QString codigo;
      const char* descricao;
    } niveis[] = {{conta.left(2), "ESTORNOS"}, {conta.left(4), "ESTORNOS"}, {conta, "ESTORNOS DE PAGAMENTOS"}};
    bool livre = true;
    for (const auto& n : niveis)
      livre = livre && li_vazia(cn, QStringLiteral("SELECT 1 FROM PCONTAS WHERE CONTACX = :C AND DC IS DISTINCT FROM 'C'"),
                                "C", n.codigo);
    if (livre) {
      for (const auto& n : niveis)
        if (li_vazia(cn, QStringLiteral("SELECT 1 FROM PCONTAS WHERE CONTACX = :C"), "C", n.codigo))
          li_executa(cn, QStringLiteral("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES (:C, :D, 'C')"),
                     {{"C", n.codigo}, {"D", QString::fromLatin1(n.descricao)}});
      if (TFuncoesBD::FExisteCampo(cn, "PCONTAS", "CONFRELGERALSALDO"))
        for (const auto& n : niveis)
          li_executa(cn, QStringLiteral("UPDATE PCONTAS SET CONFRELGERALSALDO = 'S' WHERE CONTACX = :C "
                                        "AND CONFRELGERALSALDO IS NULL"),
                     {{"C", n.codigo}});
      li_executa(cn, QStringLiteral("UPDATE PARACXA SET CONTAESTCP = :C WHERE TRIM(COALESCE(CONTAESTCP, '')) = ''"),
                 {{"C", conta}});
    }
  }

  // The split by cash account and cost centre is off until it is switched on.
  if (tem("PARANF") && TFuncoesBD::FExisteCampo(cn, "PARANF", "USARATEIOCXACENTROCUSTO"))
    li_executa(cn, QStringLiteral("UPDATE PARANF SET USARATEIOCXACENTROCUSTO = 'N' "
                                  "WHERE TRIM(COALESCE(USARATEIOCXACENTROCUSTO, '')) = ''"));

  if (tem("FILIAIS")) {
    // The day before the rows are written, by the server's clock.
    if (tem("SALDOST"))
      li_executa(cn, QStringLiteral("INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) "
                                    "SELECT F.CODEMPRESA, CAST('YESTERDAY' AS DATE), 'S', 0 FROM FILIAIS F "
                                    "WHERE NOT EXISTS (SELECT 1 FROM SALDOST S WHERE S.CODEMPRESA = F.CODEMPRESA)"));
    if (tem("PERICXA"))
      li_executa(cn, QStringLiteral("INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) "
                                    "SELECT F.CODEMPRESA, CAST('YESTERDAY' AS DATE), CAST(:FIM AS DATE) FROM FILIAIS F "
                                    "WHERE NOT EXISTS (SELECT 1 FROM PERICXA P WHERE P.CODEMPRESA = F.CODEMPRESA)"),
                 {{"FIM", QString::fromLatin1(kFimPeriodoCaixaAberto)}});
  }

  if (tem("CADASTROCAMPOSROTINA") &&
      li_vazia(cn, QStringLiteral("SELECT 1 FROM CADASTROCAMPOSROTINA WHERE ROTINA || CAMPO = 'CLIENTESTIPO DE VENDA'")))
    li_executa(cn, "INSERT INTO CADASTROCAMPOSROTINA (ID, ROTINA, CAMPO) VALUES (" +
                     li_novoId(cn, "CADASTROCAMPOSROTINA", "GEN_CADASTROCAMPOSROTINA") + ", 'CLIENTES', 'TIPO DE VENDA')");

  li_camposObrigatorios(cn);
}

// Joins the connection's transaction when one is open, else runs in one of
// its own, committed, or rolled back and raised on failure.
void li_naTransacao(TConexaoBanco* cn, void (*semeia)(TConexaoBanco*))
{
  if (cn->emTransacao()) {
    semeia(cn);
    return;
  }
  cn->iniciarTransacao();
  try {
    semeia(cn);
    cn->confirmar();
  } catch (...) {
    try { cn->cancelar(); } catch (const EErro&) {}
    throw;
  }
}

} // namespace

void PSemeiaLinhasIniciais(TConexaoBanco* cn) { li_naTransacao(cn, li_semeia); }

void PSemeiaCamposObrigatorios(TConexaoBanco* cn) { li_naTransacao(cn, li_camposObrigatorios); }

void PSemeiaLinhasIniciaisAtualizacao(TAtualizacaoBaseDados& motor, const QString&, bool)
{
  try {
    motor.PConfirmaTransacao(1);
    PSemeiaLinhasIniciais(motor.conexao());
  } catch (const EErro& e) {
    motor.PReportaErro(QStringLiteral("Linhas iniciais"), "Exceção: " + e.mensagem());
  }
}

QList<QPair<QString, QString>> FLinhaParaWebBancoProprio()
{
  return {{QStringLiteral("CLIENTESERVIDOR"), QStringLiteral("SERVIDOR")}, {QStringLiteral("INTEGPAGAR"), QStringLiteral("S")}};
}

void PCriaParaWebBancoProprio(TAtualizacaoBaseDados& motor, const QString&, bool)
{
  TConexaoBanco* cn = motor.conexao();
  try {
    if (TFuncoesBD::FExisteTabela(cn, QStringLiteral("PARAWEB"))) return;
    motor.PConfirmaTransacao(1);
    // The table has to be committed before a row goes into it.
    QStringList colunas, marcadores;
    for (const auto& c : FLinhaParaWebBancoProprio()) {
      colunas << c.first;
      marcadores << ":" + c.first;
    }
    const QStringList comandos = {
      QStringLiteral("CREATE TABLE PARAWEB (CLIENTESERVIDOR VARCHAR20, INTEGPAGAR VARCHAR1)"),
      "INSERT INTO PARAWEB (" + colunas.join(", ") + ") VALUES (" + marcadores.join(", ") + ")"};
    for (int i = 0; i < comandos.size(); ++i) {
      cn->iniciarTransacao();
      try {
        li_executa(cn, comandos[i], i == 0 ? QList<QPair<QString, QString>>{} : FLinhaParaWebBancoProprio());
        cn->confirmar();
      } catch (...) {
        try { cn->cancelar(); } catch (const EErro&) {}
        throw;
      }
    }
  } catch (const EErro& e) {
    motor.PReportaErro(QStringLiteral("Integração offline"), "Exceção: " + e.mensagem());
  }
}
