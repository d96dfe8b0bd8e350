#include "payables/liquidation/UCruzamentoContas.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>
#include <QTime>

namespace {

constexpr int kCzTentativas = 3;
constexpr long kCzGdsDeadlock = 335544336;
constexpr long kCzGdsConflitoBloqueio = 335544345;
constexpr long kCzGdsConflitoAtualizacao = 335544451;

const QString kCzJuros = QStringLiteral("O valor a liquidar não pode ser inferior ao valor dos júros.");
const QString kCzJurosNegativo = QStringLiteral("Valor de juros/multa não pode ser negativo.");
const QString kCzPrefixoPagar = QStringLiteral("Erro liquidando Contas a Pagar:\r");
const QString kCzPrefixoReceber = QStringLiteral("Erro liquidando Contas a Receber:\r");
const QString kCzObservacao = QStringLiteral("Cruzamento de Contas");

// A refusal raised while writing: the message goes to the user as it is.
class ECzRecusa : public EErro {
public:
  using EErro::EErro;
};

bool czLinhaPresa(const EBancoDados& e)
{
  return e.codigoGds() == kCzGdsDeadlock || e.codigoGds() == kCzGdsConflitoBloqueio ||
         e.codigoGds() == kCzGdsConflitoAtualizacao ||
         e.mensagem().contains(QLatin1String("deadlock"), Qt::CaseInsensitive);
}

QString czCampo(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty()) return QString();
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsString().trimmed();
}

double czValor(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty()) return 0;
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? 0 : f.AsFloat();
}

double czR2(double v) { return FArredonda(v, 2); }

QString czNomeDocumento(const TDocumentoCruzamento& d)
{
  return d.CodEmpresa.trimmed() + ' ' + d.TipoDocto.trimmed() + ' ' + d.CodDocto.trimmed();
}

QString czNaoLocalizado(const TDocumentoCruzamento& d)
{
  return QStringLiteral("Documento %1 %2 %3 não foi localizado!")
    .arg(d.CodEmpresa.trimmed(), d.TipoDocto.trimmed(), d.CodDocto.trimmed());
}

QString czAlterado(const TDocumentoCruzamento& d)
{
  return QStringLiteral("O documento %1 foi alterado por outro usuário depois da pesquisa.\r"
                        "Pesquise os documentos novamente.")
    .arg(czNomeDocumento(d));
}

// Whether a column exists (PARAINT's export switches are optional).
bool czTemColuna(TConexaoBanco* cn, const QString& tabela, const QString& coluna)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :Tabela "
                          "AND RDB$FIELD_NAME = :Coluna"));
  q.ParamByName(QStringLiteral("Tabela")).setAsString(tabela);
  q.ParamByName(QStringLiteral("Coluna")).setAsString(coluna);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

QString czPrimeiro(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.Open();
  return q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
}

const QString kCzWherePagar = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto AND "
                                             "CODDOCTO = :CodDocto AND CODFORNEC = :CodAgente");
const QString kCzWhereReceber = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto AND "
                                               "CODDOCTO = :CodDocto AND CODCLIENTE = :CodAgente");

void czVincula(TConsulta& q, const QString& empresa, const QString& tipo, const QString& docto, const QString& agente)
{
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(empresa.trimmed());
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(tipo.trimmed());
  q.ParamByName(QStringLiteral("CodDocto")).setAsString(docto.trimmed());
  q.ParamByName(QStringLiteral("CodAgente")).setAsString(agente.trimmed());
}

// One CRUZCONTA row as read for the reversal.
struct TCzLinha {
  QString pagRec, origem, empresa, tipo, docto, agente, numOrd;
};

QList<TCzLinha> czLinhasDoCodigo(TConexaoBanco* cn, int codigo)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT PAGREC, ORIGEMDESTINO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODAGENTE, NUMORD "
                          "FROM CRUZCONTA WHERE CODCRUZCONTA = :Codigo ORDER BY ORIGEMDESTINO DESC, PAGREC"));
  q.ParamByName(QStringLiteral("Codigo")).setAsInteger(codigo);
  q.Open();
  QList<TCzLinha> r;
  for (; !q.Eof(); q.Next())
    r << TCzLinha{czCampo(q, "PAGREC"),    czCampo(q, "ORIGEMDESTINO"), czCampo(q, "CODEMPRESA"), czCampo(q, "TIPODOCTO"),
                  czCampo(q, "CODDOCTO"), czCampo(q, "CODAGENTE"),     czCampo(q, "NUMORD")};
  return r;
}

} // namespace

TCruzamentoContasBO::TCruzamentoContasBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

QDate TCruzamentoContasBO::dataMovimento() const
{
  if (m_dataMovimento.isValid()) return m_dataMovimento;
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : QDate::currentDate();
}

QString TCruzamentoContasBO::usuario() const { return m_usuario.isEmpty() ? UsuarioAtual : m_usuario; }

QString TCruzamentoContasBO::dataHora() const
{
  return dataMovimento().toString(QStringLiteral("ddMMyy")) + QTime::currentTime().toString(QStringLiteral("hhmmss"));
}

double TCruzamentoContasBO::FTotal(const QList<TDocumentoCruzamento>& docs)
{
  double t = 0;
  for (const auto& d : docs) t += czR2(d.Valor) + czR2(d.Juros);
  return czR2(t);
}

TCruzamentoContasBO::TParametros TCruzamentoContasBO::leParametros()
{
  TParametros p;
  p.usarLog = czPrimeiro(m_conexao, QStringLiteral("SELECT FIRST 1 USARLOG FROM PARACAD")) == QLatin1String("S");
  if (IntegracaoAtiva) {
    if (czTemColuna(m_conexao, QStringLiteral("PARAINT"), QStringLiteral("EXPPAG")))
      p.expPag = czPrimeiro(m_conexao, QStringLiteral("SELECT FIRST 1 EXPPAG FROM PARAINT")) == QLatin1String("S");
    if (czTemColuna(m_conexao, QStringLiteral("PARAINT"), QStringLiteral("EXPREC")))
      p.expRec = czPrimeiro(m_conexao, QStringLiteral("SELECT FIRST 1 EXPREC FROM PARAINT")) == QLatin1String("S");
  }
  p.dtMovPag = czPrimeiro(m_conexao, QStringLiteral("SELECT FIRST 1 USARDTMOV FROM PARAPAG")) == QLatin1String("S");
  p.dtMovRec = czPrimeiro(m_conexao, QStringLiteral("SELECT FIRST 1 USARDTMOV FROM PARAREC")) == QLatin1String("S");
  return p;
}

void TCruzamentoContasBO::mvInteg(bool ativo, const QString& tabela, const QString& chave, const QString& acao,
                                  const QString& sql, const std::function<void(TConsulta&)>& vincula)
{
  if (!ativo) return;
  TConsulta origem(m_conexao);
  origem.setSQL(sql);
  vincula(origem);
  origem.Open();
  TConsulta insercao(m_conexao);
  insercao.setSQL(kSqlInsereMvInteg);
  PGravaMvIntegSql(tabela, chave, acao, origem, tabela, insercao);
}

void TCruzamentoContasBO::movLog(const TParametros& p, const QString& tabela, const QString& chave,
                                 const QString& letra)
{
  if (!p.usarLog) return;
  PGravaMovLog(tabela, chave, letra, QString(), m_conexao);
}

// One transaction, run again (up to three times) when a row is held by
// another transaction: the next run reads what that one committed and
// refuses the changed document by name.
void TCruzamentoContasBO::executaComRepeticao(const std::function<void()>& grava)
{
  m_tentativas = 0;
  const bool propria = !m_conexao->emTransacao();
  const auto desfaz = [&] {
    if (!propria) return;
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
  };
  for (;;) {
    ++m_tentativas;
    try {
      if (propria) m_conexao->iniciarTransacao();
      grava();
      if (propria) m_conexao->confirmar();
      return;
    } catch (const ECruzamentoContas&) {
      desfaz();
      throw;
    } catch (const EBancoDados& e) {
      desfaz();
      if (!propria || !czLinhaPresa(e) || m_tentativas >= kCzTentativas) throw ECruzamentoContas(e.mensagem());
      if (m_espera) m_espera();
      else QThread::msleep(100 + QRandomGenerator::global()->bounded(500));
    } catch (const EErro& e) {
      desfaz();
      throw ECruzamentoContas(e.mensagem());
    } catch (const std::exception& e) {
      desfaz();
      throw ECruzamentoContas(QString::fromUtf8(e.what()));
    } catch (...) {
      desfaz();
      throw;
    }
  }
}

int TCruzamentoContasBO::FLiquidar(const TCruzamentoContas& c)
{
  if (c.Pagar.isEmpty()) throw ECruzamentoContas(QStringLiteral("Selecione uma conta a pagar."));
  if (c.Receber.isEmpty()) throw ECruzamentoContas(QStringLiteral("Selecione uma contas a receber."));
  const double totalPagar = FTotal(c.Pagar);
  const double totalReceber = FTotal(c.Receber);
  if (totalPagar == 0 && totalReceber == 0)
    throw ECruzamentoContas(QStringLiteral("Não foram selecionados documentos para liquidação."));
  // A negative interest would take from the payable what was paid on it.
  for (const QList<TDocumentoCruzamento>* lado : {&c.Pagar, &c.Receber})
    for (const TDocumentoCruzamento& d : *lado)
      if (czR2(d.Juros) < 0) throw ECruzamentoContas(kCzJurosNegativo);

  const TParametros p = leParametros();
  // Generators are not transactional: a run that fails loses its code.
  int codigo = 0;
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT GEN_ID(G_CODCRUZCONTA, 1) FROM RDB$DATABASE"));
    q.Open();
    codigo = static_cast<int>(q.Fields(0).AsLargeInt());
  }
  executaComRepeticao([&] {
    try {
      gravaPagar(p, c, codigo, totalReceber);
    } catch (const ECzRecusa& e) {
      throw ECruzamentoContas(kCzPrefixoPagar + e.mensagem());
    } catch (const EBancoDados&) {
      throw;
    } catch (const EErro& e) {
      throw ECruzamentoContas(kCzPrefixoPagar + e.mensagem());
    }
    try {
      gravaReceber(p, c, codigo, totalPagar);
    } catch (const ECzRecusa& e) {
      throw ECruzamentoContas(kCzPrefixoReceber + e.mensagem());
    } catch (const EBancoDados&) {
      throw;
    } catch (const EErro& e) {
      throw ECruzamentoContas(kCzPrefixoReceber + e.mensagem());
    }
  });
  return codigo;
}

void TCruzamentoContasBO::gravaPagar(const TParametros& p, const TCruzamentoContas& c, int codigo, double disponivel)
{
  const QString fornec = c.CodFornec.trimmed();
  const QDate dtMov = p.dtMovPag ? dataMovimento() : c.DtPagamento;
  for (const TDocumentoCruzamento& d : c.Pagar) {
    if (d.CodEmpresa.trimmed().isEmpty()) continue;
    if (czR2(disponivel) <= 0) break;
    const double v = czR2(d.Valor);
    const double j = czR2(d.Juros);
    if (j > czR2(disponivel)) throw ECzRecusa(kCzJuros);
    const double pago = v + j > czR2(disponivel) ? czR2(disponivel - j) : v;
    disponivel -= pago + j;
    const bool total = pago >= v;
    const auto vincula = [&](TConsulta& q) { czVincula(q, d.CodEmpresa, d.TipoDocto, d.CodDocto, fornec); };

    // Only while open and with the open value the user saw; the update holds
    // the row until the end of the transaction.
    {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("UPDATE DOCUPAG SET VALORPAGO = COALESCE(VALORPAGO, 0) + :Pago, "
                              "JUROSMULTA = COALESCE(JUROSMULTA, 0) + :Juros, SITUACAO = :Situacao") +
               kCzWherePagar +
               QStringLiteral(" AND SITUACAO IN ('1', '3', '5') AND ABS(COALESCE(VALORDOCTO, 0) - "
                              "COALESCE(VALORDESC, 0) + COALESCE(JUROSMULTA, 0) - COALESCE(VALORPAGO, 0) - "
                              ":Visto) < 0.005"));
      vincula(q);
      q.ParamByName(QStringLiteral("Pago")).setAsFloat(pago + j);
      q.ParamByName(QStringLiteral("Juros")).setAsFloat(j);
      q.ParamByName(QStringLiteral("Situacao")).setAsString(total ? QStringLiteral("2") : QStringLiteral("3"));
      q.ParamByName(QStringLiteral("Visto")).setAsFloat(v);
      q.ExecSQL();
      if (q.RowsAffected() == 0) {
        TConsulta existe(m_conexao);
        existe.setSQL(QStringLiteral("SELECT COUNT(*) FROM DOCUPAG") + kCzWherePagar);
        vincula(existe);
        existe.Open();
        throw ECzRecusa(existe.Fields(0).AsInteger() == 0 ? czNaoLocalizado(d) : czAlterado(d));
      }
    }
    const QString empresa = d.CodEmpresa.trimmed(), tipo = d.TipoDocto.trimmed(), docto = d.CodDocto.trimmed();
    const QString sqlDoc = QStringLiteral("SELECT * FROM DOCUPAG") + kCzWherePagar;
    mvInteg(p.expPag, QStringLiteral("DocuPag"), empresa + ';' + tipo + ';' + docto + ';' + fornec + ';',
            QStringLiteral("A"), sqlDoc, vincula);
    movLog(p, QStringLiteral("DocuPag"), empresa + tipo + docto + fornec, QStringLiteral("L"));

    const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
    const QString tipoMov = total ? QStringLiteral("4") : QStringLiteral("5");
    {
      TConsulta venc(m_conexao);
      venc.setSQL(QStringLiteral("SELECT DT_VENCIMENTO FROM DOCUPAG") + kCzWherePagar);
      vincula(venc);
      venc.Open();
      const QVariant dtVenc = venc.IsEmpty() || venc.Fields(0).IsNull()
                                ? QVariant()
                                : QVariant(venc.Fields(0).AsDateTime().date().startOfDay());
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral(
        "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, "
        "DT_VENCIMENTO, VALORMOV, JUROSMULTA, VALORDESC, CODOPER, SIST_MANU, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, "
        "NUMDOCPGTO, CONTACXA, CODFORMAPGTO, OBSERVACAO, ESTORNADO, DATAHORA, USUARIO) VALUES (:CodEmpresa, "
        ":TipoDocto, :CodDocto, :CodAgente, :NumOrd, :TipoMov, :DtMovimento, :DtVencimento, :ValorMov, :Juros, 0, "
        ":CodOper, 'M', '', '', '', '', '', '99', :Observacao, 'N', :DataHora, :Usuario)"));
      vincula(q);
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
      q.ParamByName(QStringLiteral("TipoMov")).setAsString(tipoMov);
      q.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(dtMov.startOfDay());
      q.ParamByName(QStringLiteral("DtVencimento")).setValue(dtVenc);
      q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(pago + j);
      q.ParamByName(QStringLiteral("Juros")).setAsFloat(j);
      q.ParamByName(QStringLiteral("CodOper")).setAsString(c.CodOper.trimmed());
      q.ParamByName(QStringLiteral("Observacao")).setAsString(kCzObservacao);
      q.ParamByName(QStringLiteral("DataHora")).setAsString(dataHora());
      q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
      q.ExecSQL();
    }
    mvInteg(p.expPag, QStringLiteral("MoviPag"),
            empresa + ';' + tipo + ';' + docto + ';' + fornec + ';' + numOrd + ';' + tipoMov + ';', QStringLiteral("A"),
            QStringLiteral("SELECT * FROM MOVIPAG") + kCzWherePagar + QStringLiteral(" AND NUMORD = :NumOrd"),
            [&](TConsulta& q) {
              vincula(q);
              q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
            });
    movLog(p, QStringLiteral("MoviPag"), empresa + tipo + docto + fornec + numOrd + tipoMov, QStringLiteral("L"));
    gravaCruzConta(p, codigo, QStringLiteral("P"), d, fornec, numOrd);
  }
}

void TCruzamentoContasBO::gravaReceber(const TParametros& p, const TCruzamentoContas& c, int codigo,
                                       double disponivel)
{
  const QString cliente = c.CodCliente.trimmed();
  const QDate dtMov = p.dtMovRec ? dataMovimento() : c.DtPagamento;
  for (const TDocumentoCruzamento& d : c.Receber) {
    if (d.CodEmpresa.trimmed().isEmpty()) continue;
    if (czR2(disponivel) <= 0) break;
    const double v = czR2(d.Valor);
    const double j = czR2(d.Juros);
    if (j > czR2(disponivel)) throw ECzRecusa(kCzJuros);
    const double pago = v + j > czR2(disponivel) ? czR2(disponivel - j) : v;
    const double settled = pago + j;
    disponivel -= settled;
    const bool total = pago >= v;
    const auto vincula = [&](TConsulta& q) { czVincula(q, d.CodEmpresa, d.TipoDocto, d.CodDocto, cliente); };
    {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("UPDATE DOCUREC SET VALORPAGO = COALESCE(VALORPAGO, 0) + :Pago, SITUACAO = :Situacao") +
               kCzWhereReceber +
               QStringLiteral(" AND SITUACAO IN ('1', '3', '5') AND ABS(COALESCE(VALORDOCTO, 0) - "
                              "COALESCE(VALORPAGO, 0) - COALESCE(VALORDESC, 0) - COALESCE(VALORDEVOL, 0) - "
                              ":Visto) < 0.005"));
      vincula(q);
      q.ParamByName(QStringLiteral("Pago")).setAsFloat(pago);
      q.ParamByName(QStringLiteral("Situacao")).setAsString(total ? QStringLiteral("2") : QStringLiteral("3"));
      q.ParamByName(QStringLiteral("Visto")).setAsFloat(v);
      q.ExecSQL();
      if (q.RowsAffected() == 0) {
        TConsulta existe(m_conexao);
        existe.setSQL(QStringLiteral("SELECT COUNT(*) FROM DOCUREC") + kCzWhereReceber);
        vincula(existe);
        existe.Open();
        throw ECzRecusa(existe.Fields(0).AsInteger() == 0 ? czNaoLocalizado(d) : czAlterado(d));
      }
    }
    const QString empresa = d.CodEmpresa.trimmed(), tipo = d.TipoDocto.trimmed(), docto = d.CodDocto.trimmed();
    mvInteg(p.expRec, QStringLiteral("DocuRec"), empresa + ';' + cliente + ';' + tipo + ';' + docto + ';',
            QStringLiteral("A"), QStringLiteral("SELECT * FROM DOCUREC") + kCzWhereReceber, vincula);
    movLog(p, QStringLiteral("DocuRec"), empresa + cliente + tipo + docto, QStringLiteral("L"));

    const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
    const QString tipoMov = total ? QStringLiteral("04") : QStringLiteral("05");
    {
      TConsulta venc(m_conexao);
      venc.setSQL(QStringLiteral("SELECT DT_VENCIMENTO FROM DOCUREC") + kCzWhereReceber);
      vincula(venc);
      venc.Open();
      const QVariant dtVenc = venc.IsEmpty() || venc.Fields(0).IsNull()
                                ? QVariant()
                                : QVariant(venc.Fields(0).AsDateTime().date().startOfDay());
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral(
        "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, DT_MOVIMENTO, "
        "DT_VENCIMENTO, VALORMOV, JUROSMULTA, VALORDESC, CODOPER, SIST_MANU, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, "
        "NUMDOCPGTO, CONTACXA, CODFORMAPGTO, ESTORNADO, DATAHORA, USUARIO) VALUES (:CodEmpresa, :TipoDocto, "
        ":CodDocto, :CodAgente, :NumOrd, :TipoMov, :DtMovimento, :DtVencimento, :ValorMov, :Juros, 0, :CodOper, "
        "'M', '', '', '', '', '', '99', 'N', :DataHora, :Usuario)"));
      vincula(q);
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
      q.ParamByName(QStringLiteral("TipoMov")).setAsString(tipoMov);
      q.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(dtMov.startOfDay());
      q.ParamByName(QStringLiteral("DtVencimento")).setValue(dtVenc);
      q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(settled);
      q.ParamByName(QStringLiteral("Juros")).setAsFloat(j);
      q.ParamByName(QStringLiteral("CodOper")).setAsString(c.CodOper.trimmed());
      q.ParamByName(QStringLiteral("DataHora")).setAsString(dataHora());
      q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
      q.ExecSQL();
    }
    mvInteg(p.expRec, QStringLiteral("MoviRec"),
            empresa + ';' + tipo + ';' + docto + ';' + cliente + ';' + tipoMov + ';' + numOrd + ';', QStringLiteral("I"),
            QStringLiteral("SELECT * FROM MOVIREC") + kCzWhereReceber + QStringLiteral(" AND NUMORD = :NumOrd"),
            [&](TConsulta& q) {
              vincula(q);
              q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
            });
    movLog(p, QStringLiteral("MoviRec"), empresa + cliente + tipo + docto + numOrd + tipoMov, QStringLiteral("L"));
    gravaCruzConta(p, codigo, QStringLiteral("R"), d, cliente, numOrd);
  }
}

void TCruzamentoContasBO::gravaCruzConta(const TParametros& p, int codigo, const QString& pagRec,
                                         const TDocumentoCruzamento& d, const QString& agente, const QString& numOrd)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("INSERT INTO CRUZCONTA (CODCRUZCONTA, PAGREC, DATAMOV, ORIGEMDESTINO, CODEMPRESA, TIPODOCTO, "
                          "CODDOCTO, CODAGENTE, NUMORD) VALUES (:Codigo, :PagRec, :DataMov, 'O', :CodEmpresa, "
                          ":TipoDocto, :CodDocto, :CodAgente, :NumOrd)"));
  q.ParamByName(QStringLiteral("Codigo")).setAsInteger(codigo);
  q.ParamByName(QStringLiteral("PagRec")).setAsString(pagRec);
  // The day of the link only: the reversal and the reports look links up by date.
  q.ParamByName(QStringLiteral("DataMov")).setAsDateTime(QDate::currentDate().startOfDay());
  czVincula(q, d.CodEmpresa, d.TipoDocto, d.CodDocto, agente);
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
  q.ExecSQL();
  movLog(p, QStringLiteral("CruzConta"),
         QString::number(codigo).rightJustified(8, '0') + pagRec + d.CodEmpresa.trimmed() + d.TipoDocto.trimmed() +
           d.CodDocto.trimmed() + agente + numOrd,
         QStringLiteral("L"));
}

QString TCruzamentoContasBO::FVerificaOutrasLiquidacoes(TConexaoBanco* cn, int codigo)
{
  for (const TCzLinha& l : czLinhasDoCodigo(cn, codigo)) {
    const bool rec = l.pagRec == QLatin1String("R");
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM ") + (rec ? QStringLiteral("MOVIREC") : QStringLiteral("MOVIPAG")) +
             (rec ? kCzWhereReceber : kCzWherePagar) +
             QStringLiteral(" AND TIPOMOV IN ('4', '5', '04', '05') AND (ESTORNADO IS NULL OR ESTORNADO <> 'S') "
                            "AND NUMORD > :NumOrd"));
    czVincula(q, l.empresa, l.tipo, l.docto, l.agente);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(l.numOrd);
    q.Open();
    if (q.Fields(0).AsInteger() > 0)
      return rec ? QStringLiteral("Não é possivel estornar o cruzamento de contas porque existem outras liquidações "
                                  "para o documento a receber.")
                 : QStringLiteral("Não é possivel estornar o cruzamento de contas porque existem outras liquidações "
                                  "para o documento a pagar.");
  }
  return QString();
}

void TCruzamentoContasBO::FEstornar(int codigo)
{
  const TParametros p = leParametros();
  executaComRepeticao([&] { estornaGrava(p, codigo); });
}

void TCruzamentoContasBO::estornaGrava(const TParametros& p, int codigo)
{
  const QList<TCzLinha> linhas = czLinhasDoCodigo(m_conexao, codigo);
  if (linhas.isEmpty()) throw ECruzamentoContas(QStringLiteral("Cruzamento de contas não encontrado."));
  // Inside the transaction: a liquidation committed after the search is seen.
  const QString recusa = FVerificaOutrasLiquidacoes(m_conexao, codigo);
  if (!recusa.isEmpty()) throw ECruzamentoContas(recusa);

  for (const TCzLinha& l : linhas) {
    const bool rec = l.pagRec == QLatin1String("R");
    const QString docs = rec ? QStringLiteral("DOCUREC") : QStringLiteral("DOCUPAG");
    const QString movs = rec ? QStringLiteral("MOVIREC") : QStringLiteral("MOVIPAG");
    const QString where = rec ? kCzWhereReceber : kCzWherePagar;
    const auto vincula = [&](TConsulta& q) { czVincula(q, l.empresa, l.tipo, l.docto, l.agente); };

    if (l.origem == QLatin1String("D")) {
      TConsulta s(m_conexao);
      s.setSQL(QStringLiteral("SELECT SITUACAO FROM ") + docs + where + QStringLiteral(" WITH LOCK"));
      vincula(s);
      s.Open();
      if (!s.IsEmpty() && czCampo(s, "SITUACAO") != QLatin1String("1"))
        throw ECruzamentoContas(QStringLiteral("Não é possível estornar o cruzamento de contas \r"
                                               "Documento gerado no cruzamento não está mais em aberto "));
      for (const QString& tabela : {docs, movs}) {
        TConsulta d(m_conexao);
        d.setSQL(QStringLiteral("DELETE FROM ") + tabela + where);
        vincula(d);
        d.ExecSQL();
      }
      continue;
    }

    // The liquidation movement; one reversed elsewhere meanwhile is left as it is.
    double valorMov = 0, juros = 0;
    {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("SELECT VALORMOV, JUROSMULTA, ESTORNADO FROM ") + movs + where +
               QStringLiteral(" AND NUMORD = :NumOrd"));
      vincula(q);
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(l.numOrd);
      q.Open();
      if (q.IsEmpty() || czCampo(q, "ESTORNADO") == QLatin1String("S")) continue;
      valorMov = czR2(czValor(q, "VALORMOV"));
      juros = czR2(czValor(q, "JUROSMULTA"));
    }
    {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("UPDATE ") + movs + QStringLiteral(" SET ESTORNADO = 'S'") + where +
               QStringLiteral(" AND NUMORD = :NumOrd AND (ESTORNADO IS NULL OR ESTORNADO <> 'S')"));
      vincula(q);
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(l.numOrd);
      q.ExecSQL();
      if (q.RowsAffected() == 0) continue;
    }
    // A payable's paid amount got principal and interest, a receivable's the principal only.
    const double devolve = rec ? czR2(valorMov - juros) : valorMov;
    {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("UPDATE ") + docs + QStringLiteral(" SET VALORPAGO = COALESCE(VALORPAGO, 0) - :Pago") +
               (rec ? QString() : QStringLiteral(", JUROSMULTA = COALESCE(JUROSMULTA, 0) - :Juros")) + where);
      vincula(q);
      q.ParamByName(QStringLiteral("Pago")).setAsFloat(devolve);
      if (!rec) q.ParamByName(QStringLiteral("Juros")).setAsFloat(juros);
      q.ExecSQL();
      TConsulta d(m_conexao);
      d.setSQL(QStringLiteral("SELECT VALORPAGO FROM ") + docs + where);
      vincula(d);
      d.Open();
      const bool nadaPago = czR2(czValor(d, "VALORPAGO")) == 0;
      TConsulta s(m_conexao);
      s.setSQL(QStringLiteral("UPDATE ") + docs + QStringLiteral(" SET SITUACAO = :Situacao") + where);
      vincula(s);
      s.ParamByName(QStringLiteral("Situacao")).setAsString(nadaPago ? QStringLiteral("1") : QStringLiteral("3"));
      s.ExecSQL();
    }
    const QString chaveDoc = rec ? l.empresa + ';' + l.agente + ';' + l.tipo + ';' + l.docto + ';'
                                 : l.empresa + ';' + l.tipo + ';' + l.docto + ';' + l.agente + ';';
    mvInteg(rec ? p.expRec : p.expPag, rec ? QStringLiteral("DocuRec") : QStringLiteral("DocuPag"), chaveDoc,
            QStringLiteral("A"), QStringLiteral("SELECT * FROM ") + docs + where, vincula);
    movLog(p, rec ? QStringLiteral("DocuRec") : QStringLiteral("DocuPag"),
           rec ? l.empresa + l.agente + l.tipo + l.docto : l.empresa + l.tipo + l.docto + l.agente,
           QStringLiteral("S"));

    const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
    const QString tipoMov = rec ? QStringLiteral("08") : QStringLiteral("8");
    {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("INSERT INTO ") + movs +
               (rec ? QStringLiteral(" (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE")
                    : QStringLiteral(" (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC")) +
               QStringLiteral(", NUMORD, TIPOMOV, DT_MOVIMENTO, VALORDESC, VALORMOV, JUROSMULTA, ESTORNADO, DATAHORA, "
                              "USUARIO) VALUES (:CodEmpresa, :TipoDocto, :CodDocto, :CodAgente, :NumOrd, :TipoMov, "
                              ":DtMovimento, 0, :ValorMov, :Juros, 'N', :DataHora, :Usuario)"));
      vincula(q);
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
      q.ParamByName(QStringLiteral("TipoMov")).setAsString(tipoMov);
      q.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(QDate::currentDate().startOfDay());
      // A receivable's reversal carries the principal taken back, without interest.
      q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(devolve);
      if (rec) q.ParamByName(QStringLiteral("Juros")).setValue(QVariant());
      else q.ParamByName(QStringLiteral("Juros")).setAsFloat(juros);
      q.ParamByName(QStringLiteral("DataHora")).setAsString(dataHora());
      q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
      q.ExecSQL();
    }
    const QString chaveMov = rec ? l.empresa + ';' + l.tipo + ';' + l.docto + ';' + l.agente + ';' + tipoMov + ';' + numOrd + ';'
                                 : l.empresa + ';' + l.tipo + ';' + l.docto + ';' + l.agente + ';' + numOrd + ';' + tipoMov + ';';
    mvInteg(rec ? p.expRec : p.expPag, rec ? QStringLiteral("MoviRec") : QStringLiteral("MoviPag"), chaveMov,
            QStringLiteral("I"), QStringLiteral("SELECT * FROM ") + movs + where + QStringLiteral(" AND NUMORD = :NumOrd"),
            [&](TConsulta& q) {
              vincula(q);
              q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
            });
    movLog(p, rec ? QStringLiteral("MoviRec") : QStringLiteral("MoviPag"),
           rec ? l.empresa + l.agente + l.tipo + l.docto + numOrd + tipoMov
               : l.empresa + l.tipo + l.docto + l.agente + numOrd + tipoMov,
           QStringLiteral("S"));
  }
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("DELETE FROM CRUZCONTA WHERE CODCRUZCONTA = :Codigo"));
  q.ParamByName(QStringLiteral("Codigo")).setAsInteger(codigo);
  q.ExecSQL();
  movLog(p, QStringLiteral("CruzConta"), QString::number(codigo).rightJustified(8, '0'), QStringLiteral("E"));
}
