#include "payables/liquidation/UReciboLiquidacao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"

namespace {

const QString kMascaraRecibo = QStringLiteral("###,##0.00");

QString parametroPagarRecibo(TConexaoBanco* conexao, const QString& coluna)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM PARAPAG"));
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

} // namespace

const QString TReciboLiquidacao::kChaveImpressao = QStringLiteral("FLiqIndiv");

TReciboLiquidacao::TReciboLiquidacao(TConexaoBanco* conexao)
  : m_conexao(conexao), m_motor(std::make_unique<TPrintFast>())
{
  m_motor->PrinterName = pfEpson9pinos;
  m_motor->QtLines = 60;
  m_motor->PageWidth = 80;
  m_motor->Windows.Font = QFont(QStringLiteral("Courier New"));
  m_motor->Windows.LineSpace = 20;
}

TReciboLiquidacao::~TReciboLiquidacao() = default;

bool TReciboLiquidacao::FEmiteRecibo(TConexaoBanco* conexao)
{
  return parametroPagarRecibo(conexao, QStringLiteral("EMITERECIBOLIQIND")) == u"S";
}

bool TReciboLiquidacao::FFinalCheque(const TDadosReciboLiquidacao& dados)
{
  return dados.FlagBanco || dados.IntPredata == u"2" || (dados.IntPredata == u"3" && dados.PredataMarcado);
}

bool TReciboLiquidacao::FDadosDoMovimento(TConexaoBanco* conexao, const QString& numOrd,
                                          TDadosReciboLiquidacao& dados)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(
      "SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, M.VALORMOV, M.VALORDESC AS DESCMOV, "
      "M.JUROSMULTA AS JUROSMOV, M.NUMDOCPGTO, M.CODBANCOPGTO, M.CODAGENPGTO, M.CONTAPGTO, M.OBSERVACAO, "
      "D.DT_VENCIMENTO, D.VALORDOCTO, D.VALORDESC, D.VALORPAGO, D.JUROSMULTA, D.HISTORICO, D.ANOTACOES, "
      "F.NOME, P.DESCFORMA, O.INTBAN, O.INTPREDATA "
      "FROM MOVIPAG M "
      "JOIN DOCUPAG D ON D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO AND D.CODDOCTO = M.CODDOCTO "
      "AND D.CODFORNEC = M.CODFORNEC "
      "LEFT JOIN FORNECE F ON F.CODFORNEC = M.CODFORNEC "
      "LEFT JOIN FORPGTO P ON P.CODFORMA = M.CODFORMAPGTO "
      "LEFT JOIN CDOPERC O ON O.CODOPER = M.CODOPER "
      "WHERE M.NUMORD = :NumOrd"));
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
  q.Open();
  if (q.IsEmpty()) return false;
  auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
  auto valor = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
  dados = TDadosReciboLiquidacao();
  dados.CodEmpresa = texto("CODEMPRESA");
  dados.TipoDocto = texto("TIPODOCTO");
  dados.CodDocto = texto("CODDOCTO");
  dados.CodFornec = texto("CODFORNEC");
  dados.NomeFornec = texto("NOME");
  const QDateTime vencimento = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime();
  dados.Vencimento = vencimento.isValid() ? vencimento.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
  dados.ValorPago = valor("VALORMOV");
  // The payable's open amount as it stood before this movement was added to it.
  dados.ValorAberto = valor("VALORDOCTO") - (valor("VALORDESC") - valor("DESCMOV")) -
                      (valor("VALORPAGO") - valor("VALORMOV")) + (valor("JUROSMULTA") - valor("JUROSMOV"));
  dados.Banco = texto("CODBANCOPGTO");
  dados.Agencia = texto("CODAGENPGTO");
  dados.Conta = texto("CONTAPGTO");
  dados.NumDocto = texto("NUMDOCPGTO");
  dados.FormaPagto = texto("DESCFORMA");
  dados.Historico = texto("HISTORICO");
  dados.Anotacoes = texto("ANOTACOES");
  dados.ObservacaoMov = texto("OBSERVACAO");
  dados.IntPredata = texto("INTPREDATA");
  dados.FlagBanco = texto("INTBAN") == u"2" || dados.IntPredata == u"2";
  return true;
}

bool TReciboLiquidacao::PEmite(const TDadosReciboLiquidacao& dados)
{
  if (!FEmiteRecibo(m_conexao)) return true;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(kChaveImpressao);
  tela->ShowModal();
  m_motor->SetPreview(OpcaoImpressao == u"V");
  if (OpcaoImpressao == u"C") return true;
  return PImprime(dados);
}

bool TReciboLiquidacao::PImprime(const TDadosReciboLiquidacao& d)
{
  TPrintFast* m = m_motor.get();
  TCursorEspera espera;
  m->PageHeader = true;
  THeaderData& h = m->HeaderData;
  h.Title1 = QStringLiteral("LIQUIDACAO INDIVIDUAL");
  h.Title2 = QStringLiteral("DATA: ") + d.Vencimento;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  m->PageWidth = 120;
  if (!FConfiguraImpressao(m, kChaveImpressao)) return false;

  const QString valorAberto = m->FormatNumber(kMascaraRecibo, d.ValorAberto);
  const QString valorPago = m->FormatNumber(kMascaraRecibo, d.ValorPago);
  const QString traco(15, QLatin1Char('-'));
  const QString empresa = d.CodEmpresa.isEmpty() ? EmpresaAtual : d.CodEmpresa;

  m->PrintText({}, QStringLiteral("Fornecedor: ") + d.CodFornec + QStringLiteral(" -- ") + d.NomeFornec, 0, true);
  m->PrintText({}, QStringLiteral("                Documento    Tipo    Vencimento                Valor"), 0, true);
  m->PrintText({}, TPrintFast::ReplicateChar(u'-', 120), 0, true);
  m->PrintText({}, d.CodDocto, 16, false);
  m->PrintText({}, d.TipoDocto, 29, false);
  m->PrintText({}, d.Vencimento, 37, false);
  m->PrintText({}, valorAberto, 58, true);
  m->PrintText({}, traco, 53, true);
  m->PrintText({}, valorPago, 58, true);
  if (parametroPagarRecibo(m_conexao, QStringLiteral("IMPRIMIROBSRECIBO")) == u"S") {
    // The liquidation's note (proposed from the payable's note) when the
    // payable has one, else its annotations one column further right.
    if (!d.Historico.isEmpty()) {
      m->PrintText({}, QStringLiteral("Observação: "), 0, false);
      m->PrintText({}, d.ObservacaoMov, 9, true);
    } else if (!d.Anotacoes.isEmpty()) {
      m->PrintText({}, QStringLiteral("Observação: "), 0, false);
      m->PrintText({}, d.Anotacoes, 10, true);
    }
  }
  m->PrintText({}, QString(), 0, true);
  m->PrintText({}, QString(), 0, true);
  m->PrintText({}, TPrintFast::ReplicateChar(u'=', 120), 0, true);

  if (FFinalCheque(d)) {
    m->PrintText(TPrintFast::ControlCodes()[BoldOn], QStringLiteral("Cheque utilizado para a liquidacao:"), 0, true);
    m->PrintText(TPrintFast::ControlCodes()[BoldOff],
                 QStringLiteral("Empresa   Banco    Agencia      Conta      Nº Cheque           Valor"), 0, true);
    m->PrintText({}, TPrintFast::ReplicateChar(u'-', 120), 0, true);
    m->PrintText({}, empresa, 0, false);
    m->PrintText({}, d.Banco, 10, false);
    m->PrintText({}, d.Agencia, 19, false);
    m->PrintText({}, d.Conta, 32, false);
    m->PrintText({}, d.NumDocto, 43, false);
    m->PrintText({}, valorPago, 58, true);
    m->PrintText({}, traco, 53, true);
    // One liquidation pays with one cheque: its total is the amount paid.
    m->PrintText({}, valorPago, 58, true);
  } else {
    m->PrintText({}, QString(), 0, true);
    m->PrintText({}, QString(), 0, true);
    m->PrintText({}, QStringLiteral("Formas de Pagamento: "), 0, true);
    m->PrintText({}, d.FormaPagto, 0, false);
    m->PrintText({}, valorPago, 58, true);
  }
  m->NewPage();
  m->EndDoc();
  return true;
}
