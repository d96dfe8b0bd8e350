#include "schema/steps/UPassosBanco1603.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UChavePedidoSequencia.h"
#include "schema/steps/UColunasPasso.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosVendas.h"
#include "schema/steps/UTiposProduto.h"
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

namespace {

// The balance rows of the movement's branch from its day on take `VVALOR`
// (credits add, debits subtract); a day without a row starts from the last
// balance before it. Each statement bounds the rows by the primary key.
// Two workstations making the same new day at once: the later insert waits
// on the other's row and, once that commits, finds it made; the day is then
// the other's row, moved like any existing one, instead of a failed posting.
// A row the other has not committed yet (a transaction that does not wait)
// cannot be moved: the refusal stands, and the posting runs again.
const char* const kAplica =
  "    VQTDE = 0;\r"
  "    SELECT COUNT(*) FROM SALDOST WHERE CODEMPRESA = :VEMPRESA AND DATASALDO = :VDATA INTO :VQTDE;\r"
  "    IF (COALESCE(VQTDE, 0) = 0) THEN\r"
  "    BEGIN\r"
  "      VSALDO = NULL;\r"
  "      SELECT FIRST 1 SALDO FROM SALDOST WHERE CODEMPRESA = :VEMPRESA AND DATASALDO < :VDATA\r"
  "       ORDER BY DATASALDO DESC INTO :VSALDO;\r"
  "      BEGIN\r"
  "        INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDO) VALUES (:VEMPRESA, :VDATA, COALESCE(:VSALDO, 0));\r"
  "        WHEN GDSCODE UNIQUE_KEY_VIOLATION, GDSCODE NO_DUP DO\r"
  "          IF (NOT EXISTS (SELECT 1 FROM SALDOST WHERE CODEMPRESA = :VEMPRESA AND DATASALDO = :VDATA)) THEN\r"
  "            EXCEPTION;\r"
  "      END\r"
  "    END\r"
  "    IF (VVALOR <> 0) THEN\r"
  "      UPDATE SALDOST SET SALDO = COALESCE(SALDO, 0) + :VVALOR\r"
  "       WHERE CODEMPRESA = :VEMPRESA AND DATASALDO >= :VDATA;\r";

// Undone: the rows from the movement's day on give the value back, and a
// day row left with no movement and the balance of the day before it (what
// a movement's day row starts as) goes, so the balances are as before it.
// An initial balance row (SALDOINICIAL "S") always stays.
const char* const kDesfaz =
  "    IF (VVALOR <> 0) THEN\r"
  "      UPDATE SALDOST SET SALDO = COALESCE(SALDO, 0) - :VVALOR\r"
  "       WHERE CODEMPRESA = :VEMPRESA AND DATASALDO >= :VDATA;\r"
  "    IF (NOT EXISTS (SELECT 1 FROM MOVIMEN WHERE CODEMPRESA = :VEMPRESA AND DT_MOVIMENTO = :VDATA)) THEN\r"
  "    BEGIN\r"
  "      VSALDO = NULL;\r"
  "      SELECT FIRST 1 SALDO FROM SALDOST WHERE CODEMPRESA = :VEMPRESA AND DATASALDO < :VDATA\r"
  "       ORDER BY DATASALDO DESC INTO :VSALDO;\r"
  "      DELETE FROM SALDOST WHERE CODEMPRESA = :VEMPRESA AND DATASALDO = :VDATA\r"
  "         AND COALESCE(SALDOINICIAL, 'N') <> 'S' AND ABS(COALESCE(SALDO, 0) - COALESCE(:VSALDO, 0)) < 0.005;\r"
  "    END\r";

const char* const kVariaveis =
  "DECLARE VARIABLE VQTDE INTEGER;\r"
  "DECLARE VARIABLE VSALDO DOUBLE PRECISION;\r"
  "DECLARE VARIABLE VVALOR DOUBLE PRECISION;\r"
  "DECLARE VARIABLE VEMPRESA VARCHAR(2);\r"
  "DECLARE VARIABLE VDATA DATE;\r";

// A movement of no branch or no day has no balance to move.
QString lado(const char* reg)
{
  const QString r = QString::fromLatin1(reg);
  return "  VEMPRESA = " + r + ".CODEMPRESA;\r  VDATA = " + r + ".DT_MOVIMENTO;\r  VVALOR = COALESCE(" + r +
         ".VALORMOV, 0);\r  IF (" + r + ".DC = 'D') THEN VVALOR = -VVALOR;\r";
}

// A transaction that marks SALDOST_ADIADO (a long run of many cash movements)
// moves the balances of its movements itself, once per branch and day, just
// before it commits (SALDOST_MOVIMENTA), so that it does not hold the day's
// row from its first movement on.
QString corpoInsercao()
{
  return QString::fromLatin1(kVariaveis) + "BEGIN\r" + lado("NEW") +
         "  IF (VEMPRESA IS NOT NULL AND VDATA IS NOT NULL\r"
         "      AND RDB$GET_CONTEXT('USER_TRANSACTION', 'SALDOST_ADIADO') IS NULL) THEN\r  BEGIN\r" +
         QString::fromLatin1(kAplica) + "  END\rEND";
}

// The balances of a branch from a day on moved by a value, as a movement of
// that value moves them (the day's row made when missing).
QString sqlMovimentaSaldo()
{
  return QStringLiteral("CREATE OR ALTER PROCEDURE SALDOST_MOVIMENTA (PCODEMPRESA VARCHAR(2), PDATA DATE, "
                        "PVALOR DOUBLE PRECISION)\rAS\r") +
         QString::fromLatin1(kVariaveis) +
         "BEGIN\r  VEMPRESA = :PCODEMPRESA;\r  VDATA = :PDATA;\r  VVALOR = COALESCE(:PVALOR, 0);\r"
         "  IF (VEMPRESA IS NOT NULL AND VDATA IS NOT NULL AND VVALOR <> 0) THEN\r  BEGIN\r" +
         QString::fromLatin1(kAplica) + "  END\rEND";
}

QString corpoExclusao()
{
  return QString::fromLatin1(kVariaveis) + "BEGIN\r" + lado("OLD") +
         "  IF (VEMPRESA IS NOT NULL AND VDATA IS NOT NULL) THEN\r  BEGIN\r" + QString::fromLatin1(kDesfaz) +
         "  END\rEND";
}

QString corpoAlteracao()
{
  return QString::fromLatin1(kVariaveis) + "BEGIN\r"
         "  IF (OLD.CODEMPRESA IS NOT DISTINCT FROM NEW.CODEMPRESA\r"
         "      AND OLD.DT_MOVIMENTO IS NOT DISTINCT FROM NEW.DT_MOVIMENTO\r"
         "      AND OLD.DC IS NOT DISTINCT FROM NEW.DC\r"
         "      AND OLD.VALORMOV IS NOT DISTINCT FROM NEW.VALORMOV) THEN EXIT;\r" +
         lado("OLD") + "  IF (VEMPRESA IS NOT NULL AND VDATA IS NOT NULL) THEN\r  BEGIN\r" +
         QString::fromLatin1(kDesfaz) + "  END\r" + lado("NEW") +
         "  IF (VEMPRESA IS NOT NULL AND VDATA IS NOT NULL) THEN\r  BEGIN\r" + QString::fromLatin1(kAplica) +
         "  END\rEND";
}

struct TGatilhoSaldo {
  const char* nome;
  int tipo;
  QString (*corpo)();
};

const TGatilhoSaldo kGatilhos[] = {
  {"MOVIMEN_AI0", ttAfterInsert, corpoInsercao},
  {"MOVIMEN_AD0", ttAfterDelete, corpoExclusao},
  {"MOVIMEN_AU0", ttAfterUpdate, corpoAlteracao},
};

} // namespace

void PCriaGatilhosSaldoCaixa(TUtilsAtualizaBD& m)
{
  for (const TGatilhoSaldo& g : kGatilhos)
    m.fbAtualizaTrigger(QStringLiteral("MOVIMEN"), QString::fromLatin1(g.nome), g.tipo, g.corpo());
  m.PExecutaSQL(sqlMovimentaSaldo(), QStringLiteral("SALDOST_MOVIMENTA"), false);
}

void PGaranteGatilhosSaldoCaixa(TAtualizacaoBaseDados& m, const QString&, bool)
{
  try {
    if (!m.FVerificaExiste({}, QStringLiteral("MOVIMEN"), tvTabela)) return;
    if (!m.FVerificaExiste({}, QStringLiteral("SALDOST"), tvTabela)) return;
    for (const TGatilhoSaldo& g : kGatilhos) {
      const QString nome = QString::fromLatin1(g.nome);
      PGaranteCorpoGatilho(m, QStringLiteral("MOVIMEN"), nome, g.tipo, g.corpo(), nome);
    }
    m.PExecutaSQL(sqlMovimentaSaldo(), QStringLiteral("SALDOST_MOVIMENTA"), false);
  } catch (const EErro&) {
    // reported by the helper that met it
  }
}

namespace {

// The logo's bytes, or why the path is refused.
bool leLogotipo(const QString& caminho, QByteArray& dados, QString& motivo)
{
  const QFileInfo info(caminho);
  if (!info.exists() && !info.isSymLink()) return false; // a missing file leaves the logo empty
  if (info.isSymLink() || !info.isFile()) {
    motivo = QStringLiteral("O arquivo do logotipo não é um arquivo comum: ") + caminho;
    return false;
  }
  if (info.size() > kTamanhoMaximoLogotipo) {
    motivo = QStringLiteral("O arquivo do logotipo passa de %1 bytes: ").arg(kTamanhoMaximoLogotipo) + caminho;
    return false;
  }
  QFile f(info.absoluteFilePath());
  if (!f.open(QIODevice::ReadOnly)) {
    motivo = QStringLiteral("O arquivo do logotipo não pôde ser lido: ") + caminho;
    return false;
  }
  dados = f.read(kTamanhoMaximoLogotipo + 1);
  if (dados.size() > kTamanhoMaximoLogotipo) {
    motivo = QStringLiteral("O arquivo do logotipo passa de %1 bytes: ").arg(kTamanhoMaximoLogotipo) + caminho;
    return false;
  }
  return true;
}

} // namespace

void pLogoTipoNFe(TUtilsAtualizaBD& m)
{
  PGaranteColunas(m, QStringLiteral("PARANFE"), {"LOGOTIPO BLOBBINARIO"});
  const QString titulo = QStringLiteral("pLogoTipoNFe ");
  QList<QPair<QString, QString>> filiais;
  {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT CODEMPRESA, ARQUIVOLOGOTIPO FROM PARANFE"));
    q.Open();
    for (; !q.Eof(); q.Next()) filiais.append({q.Fields(0).AsString(), q.Fields(1).AsString().trimmed()});
  }
  TConexaoBanco* cn = m.conexao();
  for (const auto& [empresa, caminho] : filiais) {
    if (caminho.isEmpty()) continue;
    QByteArray dados;
    QString motivo;
    if (!leLogotipo(caminho, dados, motivo)) {
      if (!motivo.isEmpty()) m.PReportaErro(titulo, QStringLiteral("Exceção: ") + motivo);
      continue;
    }
    try {
      if (cn->emTransacao()) cn->confirmar();
      cn->iniciarTransacao();
      TConsulta u(cn);
      u.setSQL(QStringLiteral("UPDATE PARANFE SET LOGOTIPO = :LOGOTIPO WHERE CODEMPRESA = :CODEMPRESA"));
      u.ParamByName(QStringLiteral("LOGOTIPO")).setAsBlob(dados);
      u.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(empresa);
      u.ExecSQL();
      cn->confirmar();
    } catch (const EErro& e) {
      if (cn->emTransacao()) cn->cancelar();
      m.PReportaErro(titulo, QStringLiteral("Exceção: ") + e.mensagem());
      return;
    }
  }
}

void PAtualizaTipoDeProduto(TUtilsAtualizaBD& m)
{
  QStringList produtos;
  {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT CODPROD FROM PRODUTO WHERE CODTIPOPRODUTO IS NULL OR TRIM(CODTIPOPRODUTO) = ''"));
    q.Open();
    for (; !q.Eof(); q.Next()) produtos << q.Fields(0).AsString();
  }
  if (produtos.isEmpty()) return;
  const TIntegracaoSuspensa integracao(m);
  const struct {
    const char* tipo;
    const char* codigo;
  } tipos[] = {{"R", "00"}, {"V", "04"}, {"I", "00"}, {"S", "09"}};
  TConexaoBanco* cn = m.conexao();
  for (const QString& produto : produtos)
    for (const auto& t : tipos) {
      try {
        if (cn->emTransacao()) cn->confirmar();
        cn->iniciarTransacao();
        TConsulta u(cn);
        u.setSQL(QStringLiteral("UPDATE PRODUTO SET CODTIPOPRODUTO = :CODIGO WHERE CODPROD = :CODPROD AND TIPOPROD = :TIPO"));
        u.ParamByName(QStringLiteral("CODIGO")).setAsString(QString::fromLatin1(t.codigo));
        u.ParamByName(QStringLiteral("CODPROD")).setAsString(produto);
        u.ParamByName(QStringLiteral("TIPO")).setAsString(QString::fromLatin1(t.tipo));
        u.ExecSQL();
        cn->confirmar();
      } catch (const EErro& e) {
        if (cn->emTransacao()) cn->cancelar();
        m.PReportaErro(QStringLiteral("ERRO"), QStringLiteral("Exceção: ") + e.mensagem());
        throw;
      }
    }
}

void PMigraEmailClienteContatos(TUtilsAtualizaBD& m)
{
  TConexaoBanco* cn = m.conexao();
  {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM CLIENTECONTATOS WHERE CONTATO = :CONTATO"));
    q.ParamByName(QStringLiteral("CONTATO")).setAsString(QStringLiteral("E-MAIL PRINCIPAL"));
    q.Open();
    if (q.Fields(0).AsInteger() > 0) return;
  }
  try {
    if (cn->emTransacao()) cn->confirmar();
    cn->iniciarTransacao();
    TConsulta c(cn);
    c.setSQL(QStringLiteral("SELECT C.CODCLIENTE, C.EMAIL, (SELECT MAX(K.CODCLIENTECONTATOS) FROM CLIENTECONTATOS K "
                            "WHERE K.CODCLIENTE = C.CODCLIENTE) FROM CLIENTE C "
                            "WHERE C.EMAIL IS NOT NULL AND TRIM(C.EMAIL) <> '' ORDER BY C.CODCLIENTE"));
    c.Open();
    TConsulta i(cn);
    i.setSQL(QStringLiteral("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CONTATO, EMAIL, ENVIAREMAILNFE, "
                            "CODCLIENTECONTATOS, ENVIAREMAILORCAMENTO) "
                            "VALUES (:CODCLIENTE, 'E-MAIL PRINCIPAL', :EMAIL, 'N', :NUMERO, 'S')"));
    for (; !c.Eof(); c.Next()) {
      i.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(c.Fields(0).AsString());
      i.ParamByName(QStringLiteral("EMAIL")).setAsString(c.Fields(1).AsString().trimmed());
      i.ParamByName(QStringLiteral("NUMERO")).setAsInteger(c.Fields(2).AsInteger() + 1);
      i.ExecSQL();
    }
    cn->confirmar();
  } catch (const EErro& e) {
    if (cn->emTransacao()) cn->cancelar();
    TMessageUtil::FErro(QStringLiteral("Erro ao atualizar e-mail em contatos de cliente!\r\nMotivo: ") + e.mensagem());
  }
}

void PRecriaChaveRelPrFo(TUtilsAtualizaBD& m)
{
  const QString atual = m.FNomeChavePrimaria(QStringLiteral("RELPRFO")).trimmed();
  if (!atual.isEmpty() && !m.FChavePrimariaMesmosCampos(atual, QStringLiteral("CODPROD,CODFORNEC,PRINCIPAL,CODPRODFORNEC")))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE RELPRFO DROP CONSTRAINT ") + atual,
                  QStringLiteral("Não foi possivel dropar PKs"), false);
  PGaranteColunas(m, QStringLiteral("RELPRFO"),
                  {"CODPROD VARCHAR6 NN", "CODFORNEC VARCHAR6 NN", "PRINCIPAL VARCHAR1 NN", "CODPRODFORNEC VARCHAR60"});
  PGaranteChave(m, QStringLiteral("RELPRFO"), QStringLiteral("PK_RELPRFO"),
                QStringLiteral("CODPROD,CODFORNEC,PRINCIPAL,CODPRODFORNEC"));
}

void PCriaPedidoPdvUnico(TUtilsAtualizaBD& m)
{
  m.fbAtualizaException(QStringLiteral("PDV_JACADASTRADO_OUTROCLIENTE"),
                        QStringLiteral("O Pedido já existe para esta empresa para outro cliente !"));
  m.fbAtualizaTrigger(QStringLiteral("PEDIDOC"), QStringLiteral("PEDIDOC_BI0"), ttBeforeInsert,
                      QStringLiteral("DECLARE VARIABLE VQTDE INTEGER;\r"
                                     "BEGIN\r"
                                     "  VQTDE = 0;\r"
                                     "  IF (COALESCE(TRIM(NEW.CODPEDIDO), '') <> '' AND NEW.TIPOPEDIDO = '55') THEN\r"
                                     "    SELECT COUNT(*) FROM PEDIDOC WHERE CODPEDIDO = NEW.CODPEDIDO AND TIPOPEDIDO = '55'\r"
                                     "       AND CODEMPRESA = NEW.CODEMPRESA INTO :VQTDE;\r"
                                     "  IF (VQTDE > 0) THEN\r"
                                     "    EXCEPTION PDV_JACADASTRADO_OUTROCLIENTE;\r"
                                     "END"));
}

// ------------------------------------------------------------ step 16.03

namespace {

bool b16_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

// Columns of a table that not every installation has (it is outside the
// data dictionary): asked only where the table exists.
void b16_seHouver(TUtilsAtualizaBD& m, const char* tabela, std::initializer_list<const char*> colunas)
{
  const QString t = QString::fromLatin1(tabela);
  if (b16_tabela(m, t)) PGaranteColunas(m, t, colunas);
}

// The key of a table the step makes or keys: a table that has one already
// (the data dictionary's, on a database made from it) keeps it.
void b16_chave(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos)
{
  if (m.FNomeChavePrimaria(tabela).trimmed().isEmpty()) PGaranteChave(m, tabela, nome, campos);
}

// The declared width of a text column (0: not a text column or missing).
int b16_largura(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
                          "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "WHERE RF.RDB$RELATION_NAME = :TABELA AND RF.RDB$FIELD_NAME = :CAMPO"));
  q.ParamByName(QStringLiteral("TABELA")).setAsString(tabela.toUpper());
  q.ParamByName(QStringLiteral("CAMPO")).setAsString(campo.toUpper());
  q.Open();
  if (q.IsEmpty()) return 0;
  const int tipo = q.Fields(1).AsInteger();
  return (tipo == 14 || tipo == 37) ? q.Fields(0).AsInteger() : 0;
}

// A statement of the step in a transaction of its own: rolled back and
// reported under the title on failure, then raised or passed over.
bool b16_executa(TUtilsAtualizaBD& m, const QString& sql, const QString& titulo, bool relanca)
{
  TConexaoBanco* cn = m.conexao();
  try {
    if (cn->emTransacao()) cn->confirmar();
    cn->iniciarTransacao();
    TConsulta q(cn);
    q.setSQL(sql);
    q.ExecSQL();
    cn->confirmar();
    return true;
  } catch (const EErro& e) {
    if (cn->emTransacao()) cn->cancelar();
    m.PReportaErro(titulo, QStringLiteral("Exceção: ") + e.mensagem());
    if (relanca) throw;
    return false;
  }
}

// The order-item triggers of this step act only on the orders of the
// purchasing module ("CP") or of no module: the gate put at the top of a
// body that reads its order's key from `reg`.
QString b16_soOrigemCompras(const QString& corpo, const QString& reg)
{
  const QString portao =
    "  VORIGEM = NULL;\r"
    "  SELECT FIRST 1 SISTEMAORIGEM FROM PEDIDOC WHERE CODEMPRESA = " + reg + ".CODEMPRESA AND TIPOPEDIDO = " + reg +
    ".TIPOPEDIDO AND CODPEDIDO = " + reg + ".CODPEDIDO AND CODCLIENTE IS NOT DISTINCT FROM " + reg +
    ".CODCLIENTE INTO :VORIGEM;\r"
    "  IF (VORIGEM IS NOT NULL AND VORIGEM <> 'CP') THEN EXIT;\r";
  QString texto = corpo;
  const QRegularExpression inicio(QStringLiteral("^BEGIN[ \\t]*\\r?\\n?"), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch achou = inicio.match(texto);
  const qsizetype pos = achou.hasMatch() ? achou.capturedEnd() : 0;
  texto.insert(pos, (achou.hasMatch() && achou.captured().endsWith('\n')) ? portao : "\r" + portao);
  return QStringLiteral("DECLARE VARIABLE VORIGEM VARCHAR(2);\r") + texto;
}

// The suspended item's reservation given back: exactly what its rows hold.
QString b16_corpoApagaReservaSuspenso()
{
  return QStringLiteral(
    "DECLARE VARIABLE VP VARCHAR(15);\r"
    "DECLARE VARIABLE VQ DOUBLE PRECISION;\r"
    "BEGIN\r"
    "  FOR SELECT PRODRESERVADO, QUANTIDADE FROM RESERVAPROD\r"
    "      WHERE CODEMPRESA = NEW.CODEMPRESA AND TIPOPEDIDO = NEW.TIPOPEDIDO AND CODPEDIDO = NEW.CODPEDIDO\r"
    "        AND CODCLIENTE = COALESCE(NEW.CODCLIENTE, '') AND CODPROD = NEW.CODPROD AND CODGRADE = NEW.CODGRADE\r"
    "      INTO :VP, :VQ DO\r"
    "    UPDATE COMPPROD SET QUANTBLOQUEADA = COALESCE(QUANTBLOQUEADA, 0) - COALESCE(:VQ, 0)\r"
    "      WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPROD = :VP;\r"
    "  DELETE FROM RESERVAPROD\r"
    "    WHERE CODEMPRESA = NEW.CODEMPRESA AND TIPOPEDIDO = NEW.TIPOPEDIDO AND CODPEDIDO = NEW.CODPEDIDO\r"
    "      AND CODCLIENTE = COALESCE(NEW.CODCLIENTE, '') AND CODPROD = NEW.CODPROD AND CODGRADE = NEW.CODGRADE;\r"
    "END");
}

struct TGatilhoReserva {
  const char* nome;
  const char* tabela;
  int tipo;
  const char* registro; // the row whose order gates the trigger
  QString (*corpo)();
};

const TGatilhoReserva kGatilhosReserva[] = {
  {"APAGA_RESERVA_PRODUTO", "PEDSUSI", ttAfterInsert, "NEW", b16_corpoApagaReservaSuspenso},
  {"INSERE_RESERVA_PRODUTO", "PEDSUSI", ttAfterDelete, "OLD",
   [] { return FCorpoReservaDoItem(TComponentesKit::Formula, QStringLiteral("OLD"), false); }},
  {"PEDIDOI_AD1", "PEDIDOI", ttAfterDelete, "OLD", [] { return FTextoObjetoVendas(QStringLiteral("PEDIDOI_AD1")); }},
  {"PEDIDOI_RASTREASERIE", "PEDIDOI", ttAfterUpdate, "NEW",
   [] { return FTextoObjetoVendas(QStringLiteral("PEDIDOI_RASTREASERIE")); }},
  {"PEDIDOI_AU1", "PEDIDOI", ttAfterUpdate, "NEW", [] { return FTextoObjetoVendas(QStringLiteral("PEDIDOI_AU1")); }},
  {"APAGAR_RESERVA_PRODUTO", "PEDIDOI", ttAfterDelete, "OLD",
   [] { return FCorpoApagarReserva(TComponentesKit::KitDoPedido); }},
  {"ATUALIZA_RESERVA_PRODUTO", "PEDIDOI", ttAfterUpdate, "NEW",
   [] { return FCorpoAtualizaReserva(TComponentesKit::KitDoPedido); }},
  {"INSERIR_RESERVA_PRODUTO", "PEDIDOI", ttAfterInsert, "NEW",
   [] { return FCorpoInserirReserva(TComponentesKit::KitDoPedido); }},
};

QString b16_evento(int tipo)
{
  switch (tipo) {
  case ttAfterInsert: return QStringLiteral("AFTER INSERT");
  case ttAfterUpdate: return QStringLiteral("AFTER UPDATE");
  case ttAfterDelete: return QStringLiteral("AFTER DELETE");
  default: return QStringLiteral("BEFORE INSERT");
  }
}

} // namespace

QString FCorpoGatilhoReserva1603(const QString& nome)
{
  for (const TGatilhoReserva& g : kGatilhosReserva)
    if (nome.compare(QString::fromLatin1(g.nome), Qt::CaseInsensitive) == 0)
      return b16_soOrigemCompras(g.corpo(), QString::fromLatin1(g.registro));
  throw EErro(QStringLiteral("Gatilho de reserva desconhecido: ") + nome);
}

bool PCriaGatilhoReserva1603(TUtilsAtualizaBD& m, const QString& nome)
{
  for (const TGatilhoReserva& g : kGatilhosReserva) {
    if (nome.compare(QString::fromLatin1(g.nome), Qt::CaseInsensitive) != 0) continue;
    const QString tabela = QString::fromLatin1(g.tabela);
    if (!b16_tabela(m, tabela)) return false;
    TConexaoBanco* cn = m.conexao();
    try {
      if (cn->emTransacao()) cn->confirmar();
      cn->iniciarTransacao();
      TConsulta q(cn);
      q.setParamCheck(false);
      q.setSQL("CREATE OR ALTER TRIGGER " + QString::fromLatin1(g.nome) + " FOR " + tabela + " ACTIVE " +
               b16_evento(g.tipo) + " POSITION 0 AS\r" + FCorpoGatilhoReserva1603(nome));
      q.ExecSQL();
      cn->confirmar();
      return true;
    } catch (const EErro&) {
      // a trigger whose statement fails is simply not made
      if (cn->emTransacao()) cn->cancelar();
      return false;
    }
  }
  return false;
}

void PExcluiTriggersReservaProduto(TUtilsAtualizaBD& m)
{
  static const char* const ordem[][2] = {
    {"PEDIDOI", "INSERIR_RESERVA_PRODUTO"}, {"PEDIDOI", "ATUALIZA_RESERVA_PRODUTO"},
    {"PEDIDOI", "APAGAR_RESERVA_PRODUTO"},  {"PEDIDOI", "PEDIDOI_AU1"},
    {"PEDIDOI", "PEDIDOI_RASTREASERIE"},    {"PEDIDOI", "PEDIDOI_AD1"},
    {"PEDSUSI", "INSERE_RESERVA_PRODUTO"},  {"PEDSUSI", "APAGA_RESERVA_PRODUTO"}};
  for (const auto& t : ordem) {
    const QString tabela = QString::fromLatin1(t[0]);
    const QString nome = QString::fromLatin1(t[1]);
    if (m.FVerificaExiste(nome, tabela, tvTrigger)) m.fbAtualizaTrigger(tabela, nome, ttExcluir, QString());
  }
}

void PIncluirSerieSCAN(TUtilsAtualizaBD& m)
{
  if (!b16_tabela(m, QStringLiteral("NUMERNF"))) return;
  PGaranteColunas(m, QStringLiteral("NUMERNF"), {"SERIESCAN INTEIRO =900", "NUMSCAN INTEIRO =1"});
  m.PExecutaSQL(QStringLiteral("UPDATE NUMERNF SET SERIESCAN = 900, NUMSCAN = 1 WHERE NUMSCAN = 0"),
                QStringLiteral("PIncluirSerieSCAN"), false);
  const QString corpo = QStringLiteral("BEGIN\r"
                                       "  IF (COALESCE(NEW.SERIESCAN, 0) = 0) THEN NEW.SERIESCAN = 900;\r"
                                       "  IF (COALESCE(NEW.NUMSCAN, 0) = 0) THEN NEW.NUMSCAN = 1;\r"
                                       "END");
  m.fbAtualizaTrigger(QStringLiteral("NUMERNF"), QStringLiteral("NUMERNF_BI0"), ttBeforeInsert, corpo);
  m.fbAtualizaTrigger(QStringLiteral("NUMERNF"), QStringLiteral("NUMERNF_BU0"), ttBeforeUpdate, corpo);
}

namespace {

// PARAFAT.FORMULAPC widened where it is a text under 501 characters. The
// column's final type (a blob, from a later step) cannot be reached from a
// text by a type change, so the widening is asked as such, not through the
// column helper that would take that final type.
void PAmpliaFormulaPC(TUtilsAtualizaBD& m)
{
  const int largura = b16_largura(m, QStringLiteral("PARAFAT"), QStringLiteral("FORMULAPC"));
  if (largura <= 0 || largura >= 501) return;
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR500"), QStringLiteral("VARCHAR(500)"));
  m.PExecutaSQL(QStringLiteral("ALTER TABLE PARAFAT ALTER FORMULAPC TYPE VARCHAR500"),
                QStringLiteral("fbAtualizaEstruturaCampo TAB:PARAFAT CAMP:FORMULAPC"), false);
}

// NFENTRC.ESPECIENF of five characters; a failure is shown and the step goes on.
void PAlteraEspecieNFEntrada(TUtilsAtualizaBD& m)
{
  const int largura = b16_largura(m, QStringLiteral("NFENTRC"), QStringLiteral("ESPECIENF"));
  if (largura == 0 || largura >= 5) return;
  try {
    PGaranteColunas(m, QStringLiteral("NFENTRC"), {"ESPECIENF VARCHAR5"});
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Erro ao alterar o tamanho do campo ESPECIENF da tabela NFENTRC!\r\nMotivo: ") +
                        e.mensagem());
  }
}

// The grouped purchase orders.
void PCriaTabelasOCAgrupada(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(
    m, QStringLiteral("OCCABEC_AGRUP"),
    {"NUMEROOC VARCHAR6 NN", "NUMEROOC_AGRUP VARCHAR6 NN", "CODCOMPRADOR VARCHAR3 NN", "CODFORNEC VARCHAR6 NN",
     "DT_EMISSAO DATA NN", "CIFFOB VARCHAR1", "CODPRAZO VARCHAR3", "PRAZO1 NUMERICO", "PRAZO2 NUMERICO",
     "PRAZO3 NUMERICO", "PRAZO4 NUMERICO", "PRAZO5 NUMERICO", "CAMPOLIVRE1 VARCHAR20", "CAMPOLIVRE2 VARCHAR20",
     "CAMPOLIVRE3 VARCHAR50", "CAMPOLIVRE4 VARCHAR50", "NUMORD VARCHAR12", "OBSERVACAO BLOB50", "TEMPREVPAG VARCHAR1",
     "OBSCIFFOB VARCHAR100", "VLRFRETE NUMERICO", "CODMOEDA VARCHAR2", "DESCONTOVLR NUMERICO", "ACRESCIMO NUMERICO",
     "FECHADO VARCHAR1", "CODTRANSPT VARCHAR4", "AUTORIZADO VARCHAR1", "USUARIO VARCHAR10", "DATAHORA VARCHAR12",
     "CODORC VARCHAR8", "ICMSUBSTIT NUMERICO", "OBSCIFFOB2 VARCHAR100", "CODCOTACAO VARCHAR6", "PRAZO6 NUMERICO",
     "PRAZO7 NUMERICO", "CODPRAZOFRETE VARCHAR3", "ENCARGOS NUMERICO", "VEZESIMPRESSO INTEIRO", "EXCLUIDO VARCHAR1",
     "DATAENTREGA DATA"});
  b16_chave(m, QStringLiteral("OCCABEC_AGRUP"), QStringLiteral("PK_OCCABEC_AGRUP"), QStringLiteral("NUMEROOC"));
  PGaranteColunasNovas(m, QStringLiteral("OCITENS_AGRUP"),
                       {"NUMEROOC VARCHAR6 NN", "CODEMPRESA VARCHAR2 NN", "CODITEM VARCHAR6 NN", "TIPOITEM VARCHAR1 NN",
                        "CODGRADE GRADE NN", "DT_ENTREGA DATA NN", "QUANTIDADE NUMERICO", "PRECOUNIT NUMERICO",
                        "QUANTENTREGUE NUMERICO =0", "ORDEM VARCHAR4", "DESCONTO NUMERICO", "ALIQIPI NUMERICO",
                        "VLRIPI NUMERICO", "ALIQICMS NUMERICO", "CODMOEDA VARCHAR2", "COTACAO NUMERICO"});
  b16_chave(m, QStringLiteral("OCITENS_AGRUP"), QStringLiteral("PK_OCITENS_AGRUP"),
            QStringLiteral("NUMEROOC,CODEMPRESA,CODITEM,TIPOITEM,CODGRADE,DT_ENTREGA"));
}

// PARANF.SOMARFRETECIFTOTALNF on in every row.
void pAtualizaParanf(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste(QStringLiteral("SOMARFRETECIFTOTALNF"), QStringLiteral("PARANF"), tvCampo)) return;
  b16_executa(m, QStringLiteral("UPDATE PARANF SET SOMARFRETECIFTOTALNF = 'S'"),
              QStringLiteral("pAtualizaParanf CAMPO: SOMARFRETECIFTOTALNF"), false);
}

// The NF-e issued before 2012 that wait for synchronisation (status 3) are
// taken out of the queue.
void PNfeSincronizacao(TUtilsAtualizaBD& m)
{
  if (!b16_tabela(m, QStringLiteral("COMPLNFE")) ||
      !m.FVerificaExiste(QStringLiteral("SINCEMISSAO"), QStringLiteral("COMPLNFE"), tvCampo) ||
      !m.FVerificaExiste(QStringLiteral("SINCCANCELAMENTO"), QStringLiteral("COMPLNFE"), tvCampo))
    return;
  b16_executa(m,
              QStringLiteral("UPDATE COMPLNFE C SET "
                             "C.SINCEMISSAO = IIF(C.SINCEMISSAO = 3, 0, C.SINCEMISSAO), "
                             "C.SINCCANCELAMENTO = IIF(C.SINCCANCELAMENTO = 3, 0, C.SINCCANCELAMENTO) "
                             "WHERE (C.SINCEMISSAO = 3 OR C.SINCCANCELAMENTO = 3) AND EXISTS (SELECT 1 FROM NFSAIDC N "
                             "WHERE N.CODEMPRESA = C.CODEMPRESA AND N.NUMNF = C.NUMNF AND N.SERIE = C.SERIE "
                             "AND N.DT_EMISSAO < '2012-01-01')"),
              QStringLiteral("PNfeSincronizacao "), false);
}

// The split of a payable's liquidation over cash accounts, numbered by its
// own generator. Its columns are those the liquidation writes, with the
// null rules and indices the program's schema gives them.
void PCriaLiqRatPagar(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, QStringLiteral("LIQRATPAGAR"),
                       {"CONTACX VARCHAR7", "CODEMPRESA VARCHAR2", "CODDOCTO VARCHAR15", "TIPODOCTO VARCHAR2",
                        "CODAGENTE VARCHAR10", "NUMORD VARCHAR12", "CENTROCUSTO VARCHAR7", "VALOR NUMERICO"});
  // The rows already there are numbered before the number becomes the key:
  // each its own. Only rows without a number: a run cut short after the
  // column was added numbers them when run again, and a numbered row keeps
  // its number.
  m.fbAtualizaGenerator(QStringLiteral("G_SEQUENCIA_RATPAGAR"));
  if (!m.FVerificaExiste(QStringLiteral("SEQUENCIA"), QStringLiteral("LIQRATPAGAR"), tvCampo))
    PGaranteColunas(m, QStringLiteral("LIQRATPAGAR"), {"SEQUENCIA INTEIRO"});
  m.PExecutaSQL(QStringLiteral("UPDATE LIQRATPAGAR SET SEQUENCIA = GEN_ID(G_SEQUENCIA_RATPAGAR, 1) "
                               "WHERE SEQUENCIA IS NULL"),
                QStringLiteral("Script 16.03 TAB: LIQRATPAGAR"), false);
  PGaranteColunas(m, QStringLiteral("LIQRATPAGAR"), {"SEQUENCIA INTEIRO NN"});
  PGaranteIndice(m, QStringLiteral("LIQRATPAGAR_IDX1"), QStringLiteral("LIQRATPAGAR"), QStringLiteral("NUMORD"));
  PGaranteIndice(m, QStringLiteral("LIQRATPAGAR_IDX2"), QStringLiteral("LIQRATPAGAR"),
                 QStringLiteral("CODEMPRESA,CODAGENTE,CODDOCTO,TIPODOCTO"));
  b16_chave(m, QStringLiteral("LIQRATPAGAR"), QStringLiteral("PK_LIQRATPAGAR"), QStringLiteral("SEQUENCIA"));
  m.fbAtualizaTrigger(QStringLiteral("LIQRATPAGAR"), QStringLiteral("LIQRATPAGAR_BI0"), ttBeforeInsert,
                      QStringLiteral("BEGIN\r  NEW.SEQUENCIA = GEN_ID(G_SEQUENCIA_RATPAGAR, 1);\rEND"));
}

} // namespace

void pAtualizaScript1603(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1-3.
  b16_seHouver(m, "PARACALL", {"CODIGOOPERADORA VARCHAR2"});
  pLogoTipoNFe(m);
  PGaranteColunas(m, QStringLiteral("PARAPDV"), {"DESTACAPRODIMPPDV VARCHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("PARAREC"), {"LIQINTBXARCHQPRE VARCHAR1 =N"});
  // 4-6.
  PAlteraParaNfeWSv200(m);
  PAlteraParaNFeXSDv200(m);
  PGaranteColunas(m, QStringLiteral("PARATLM"), {"FOCOORCNOVO VARCHAR1 =0"});
  PAmpliaFormulaPC(m);
  // 7. Product types of the fiscal books.
  PGaranteColunas(m, QStringLiteral("PEDIDOC"), {"DESCONTOANTERIOR NUMERICO", "ACRESCIMOANTERIOR NUMERICO"});
  PGaranteColunas(m, QStringLiteral("PARAPDV"),
                  {"SENHASOAOFATURAR VARCHAR1 =N", "GERALOGTXTPDV VARCHAR1 =N", "CAMINHORAVEPDV VARCHAR200",
                   "TRUNCARVALORES VARCHAR1 =S"});
  PGaranteColunas(m, QStringLiteral("PARAORC"), {"TRUNCARTOTALITEM VARCHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("CDOPERC"), {"DESCONTOREDUZBASEIPI VARCHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("PARAREC"), {"DADOS_ADICIONAIS_RECIBO_LIQ CHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("CADUSUA"), {"NAOALTERAOUEXCLUI VARCHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("PRODUTO"), {"CODTIPOPRODUTO VARCHAR2"});
  PGaranteColunasNovas(m, QStringLiteral("TIPODEPRODUTO"), {"CODTIPOPRODUTO VARCHAR2 NN", "DESCRICAO VARCHAR50"});
  b16_chave(m, QStringLiteral("TIPODEPRODUTO"), QStringLiteral("PK_TIPODEPRODUTO"), QStringLiteral("CODTIPOPRODUTO"));
  // 8-9.
  PIncluiTiposDeProdutoFaltantes(m);
  PAtualizaTipoDeProduto(m);
  // 10. Orders being edited, the liquidation split, storage places, cards.
  PGaranteColunas(m, QStringLiteral("PEDIDOC"), {"REGISTROEMUSO VARCHAR1 =N", "USADOPOR VARCHAR20"});
  PCriaLiqRatPagar(m);
  PGaranteColunasNovas(m, QStringLiteral("LOCALPROD"), {"CODLOCAL VARCHAR8 NN", "DESCRICAO VARCHAR20"});
  b16_chave(m, QStringLiteral("LOCALPROD"), QStringLiteral("PK_LOCALPROD"), QStringLiteral("CODLOCAL"));
  PGaranteColunasNovas(m, QStringLiteral("CARTCONCOMPL"),
                       {"CODIGO VARCHAR4 NN", "CODEMPRESA CHAR2 NN", "TXCONTRATO NUMERICO =0"});
  b16_chave(m, QStringLiteral("CARTCONCOMPL"), QStringLiteral("PK_CARTCONCOMPL"), QStringLiteral("CODIGO,CODEMPRESA"));
  PGaranteColunas(m, QStringLiteral("PEDIDOC"), {"SISTEMAORIGEM VARCHAR2"});
  // 11. The order-item triggers of the purchasing orders, made and then
  // removed: none of them stays.
  for (const TGatilhoReserva& g : kGatilhosReserva) PCriaGatilhoReserva1603(m, QString::fromLatin1(g.nome));
  PExcluiTriggersReservaProduto(m);
  // 12-14.
  PGaranteColunas(m, QStringLiteral("PARATLM"), {"UN_SAIDA_PROD_FATOR_CONVERSAO CHAR1 NN =N"});
  PCriaTabelasOCAgrupada(m);
  PGaranteColunas(m, QStringLiteral("FICHATECC"), {"CODPRODORIGEM VARCHAR6", "CODGRADEORIGEM VARCHAR4"});
  PGaranteColunas(m, QStringLiteral("PARAMAT"), {"FICHACLONADA VARCHAR1 =P"});
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR44"), QStringLiteral("VARCHAR(44)"));
  PGaranteColunas(m, QStringLiteral("NFENTRC"), {"CHAVENFE VARCHAR44"});
  b16_seHouver(m, "PARAPED",
               {"UTILIZAIMPRESSORABANDEJA CHAR1 =N", "BANDEJALANCAMENTOS CHAR30 =Padrão",
                "BANDEJASAIDAPEDIDO CHAR30 =Padrão"});
  PAlteraEspecieNFEntrada(m);
  PGaranteColunasNovas(m, QStringLiteral("OCPREVPAGTO"),
                       {"CODEMPRESA CHAR2 NN", "CODORC CHAR8 NN", "IDPREVPAGTO INTEIRO NN =0", "VENCPARC DATA",
                        "VALOR NUMERICO =0"});
  b16_chave(m, QStringLiteral("OCPREVPAGTO"), QStringLiteral("PK_OCPREVPAGTO"),
            QStringLiteral("CODEMPRESA,CODORC,IDPREVPAGTO"));
  // 15. The series of the national contingency.
  PIncluirSerieSCAN(m);
  // 16-17. The customers' e-mail as a contact.
  PGaranteColunas(m, QStringLiteral("PARANF"), {"GERARCTACXAPGTOVISTA VARCHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("PARAREC"), {"GERAMULTIINTEGRACAO VARCHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("CADCARTA"),
                  {"RODAPE_GRAFICO BLOB50", "CORPO BLOB50", "LOGOMARCA BLOBBINARIO", "IMAGEMFUNDO BLOBBINARIO"});
  PGaranteColunas(m, QStringLiteral("CLIENTECONTATOS"), {"ENVIAREMAILORCAMENTO VARCHAR1 =S"});
  PMigraEmailClienteContatos(m);
  // 18-20.
  PCriaPedidoPdvUnico(m);
  PGaranteColunas(m, QStringLiteral("PARACTB"), {"NAOUTILIZARLANCPARTIDASDOBRADAS VARCHAR1 =N"});
  b16_chave(m, QStringLiteral("COTACAOC"), QStringLiteral("PK_COTACAOC"), QStringLiteral("CODEMPRESA,CODCOTACAO"));
  if (m.FVerificaExiste(QStringLiteral("VERSAOEXENFCE"), QStringLiteral("VERSAOEXEZIV"), tvCampo))
    PAtualizarVersaoExeZiv(m, QStringLiteral("2.9.5.3"), QStringLiteral("3.4.1.2"), QString());
  // 21-22.
  PGaranteColunas(m, QStringLiteral("NFENTRCMAT"),
                  {"CSTPISCAB VARCHAR2", "ALIQPISCAB NUMERICO =0", "CSTCOFINSCAB VARCHAR2", "ALIQCOFINSCAB NUMERICO =0",
                   "VLRCOFINS NUMERICO =0", "VLRPIS NUMERICO =0"});
  PGaranteColunas(m, QStringLiteral("PRODUTODETALHE"), {"REDUZBCICMSFRETE VARCHAR1 =S"});
  PGaranteColunas(m, QStringLiteral("NFSAIDC"), {"FRETEAUTONOMO NUMERICO =0"});
  pAtualizaParanf(m);
  // 23. The supplier-product key, whatever its current name.
  PRecriaChaveRelPrFo(m);
  // 24-25. PIS and COFINS of purchases; the transfer items' key.
  PGaranteColunas(m, QStringLiteral("PRODUTODETALHE"),
                  {"PISENT_CST VARCHAR2", "COFINSENT_CST VARCHAR2", "PISENT_ST INTEIRO =0", "COFINSENT_ST INTEIRO =0",
                   "ALIQPISENT NUMERICO =0", "ALIQCOFINSENT NUMERICO =0"});
  for (const char* t : {"NFENTRI", "NFENTRIMAT"})
    PGaranteColunas(m, QString::fromLatin1(t),
                    {"ALIQPIS NUMERICO =0", "VLRPIS NUMERICO =0", "CSTPIS VARCHAR2", "ALIQCOFINS NUMERICO =0",
                     "VLRCOFINS NUMERICO =0", "CSTCOFINS VARCHAR2"});
  PGaranteColunas(m, QStringLiteral("NFENTRC"), {"VLRCOFINS NUMERICO =0", "VLRPIS NUMERICO =0"});
  b16_seHouver(m, "CIAPCAB", {"QTDEMESES INTEIRO"});
  PGaranteColunasNovas(m, QStringLiteral("TRANSF_ESTOQUE_ITENS"),
                       {"ID_TRANSF_ESTOQUE_ITENS INTEIRO NN", "CODEMPRESA_ORIGEM CHAR2 NN",
                        "CODEMPRESA_DESTINO CHAR2 NN"});
  b16_chave(m, QStringLiteral("TRANSF_ESTOQUE_ITENS"), QStringLiteral("PK_TRANSF_ESTOQUE_ITENS"),
            QStringLiteral("ID_TRANSF_ESTOQUE_ITENS,CODEMPRESA_ORIGEM,CODEMPRESA_DESTINO"));
  // 26-28.
  PNfeSincronizacao(m);
  PGaranteColunas(m, QStringLiteral("CADUSUA"), {"EXIBETELABOASVINDAS CHAR1 =S", "IMPRIMEVENDAAPRAZO VARCHAR1 =S"});
  // The daily cash balances: the one writer of SALDOST for a cash movement.
  if (m.conexao()->emTransacao()) m.conexao()->confirmar();
  if (b16_tabela(m, QStringLiteral("SALDOST"))) PCriaGatilhosSaldoCaixa(m);
}

void PRegistraPassosBanco1603(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 105, QString::fromUtf8(FListaAnterior()[104].nome), true, pAtualizaScript1603,
              QStringLiteral("Script 16.03")});
}
