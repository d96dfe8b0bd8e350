#include "schema/steps/UPassosBanco1603.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UChavePedidoSequencia.h"
#include "schema/steps/UColunasPasso.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include <QFile>
#include <QFileInfo>

namespace {

// The balance rows of the movement's branch from its day on take `VVALOR`
// (credits add, debits subtract); a day without a row starts from the last
// balance before it. Each statement bounds the rows by the primary key.
const char* const kAplica =
  "    VQTDE = 0;\r"
  "    SELECT COUNT(*) FROM SALDOST WHERE CODEMPRESA = :VEMPRESA AND DATASALDO = :VDATA INTO :VQTDE;\r"
  "    IF (COALESCE(VQTDE, 0) = 0) THEN\r"
  "    BEGIN\r"
  "      VSALDO = NULL;\r"
  "      SELECT FIRST 1 SALDO FROM SALDOST WHERE CODEMPRESA = :VEMPRESA AND DATASALDO < :VDATA\r"
  "       ORDER BY DATASALDO DESC INTO :VSALDO;\r"
  "      INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDO) VALUES (:VEMPRESA, :VDATA, COALESCE(:VSALDO, 0));\r"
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

QString corpoInsercao()
{
  return QString::fromLatin1(kVariaveis) + "BEGIN\r" + lado("NEW") +
         "  IF (VEMPRESA IS NOT NULL AND VDATA IS NOT NULL) THEN\r  BEGIN\r" + QString::fromLatin1(kAplica) +
         "  END\rEND";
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
}

void PGaranteGatilhosSaldoCaixa(TAtualizacaoBaseDados& m, const QString&, bool)
{
  try {
    if (!m.FVerificaExiste({}, QStringLiteral("MOVIMEN"), tvTabela)) return;
    if (!m.FVerificaExiste({}, QStringLiteral("SALDOST"), tvTabela)) return;
    for (const TGatilhoSaldo& g : kGatilhos) {
      const QString nome = QString::fromLatin1(g.nome);
      if (!m.FVerificaExiste(nome, QStringLiteral("MOVIMEN"), tvTrigger))
        m.fbAtualizaTrigger(QStringLiteral("MOVIMEN"), nome, g.tipo, g.corpo());
    }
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
