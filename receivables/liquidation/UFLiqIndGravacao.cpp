// "Liquidação Simples": what "&OK" runs once the fields pass their checks
// (the blocked portfolio, the user's cash, the cost split, the cheque data),
// the posting through TLiquidacaoReceberBO, the customer's release and the
// reset for the next document; and the second database of [DATABASENF].
#include "receivables/liquidation/UFLiqInd.h"
#include "params/UParametrosBO.h"
#include "params/UPararec.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/rateio/UFrmRateio.h"
#include "finance/rateio/UListaRateio.h"
#include "finance/rateio/URateioCxaCentroCustoDao.h"
#include "parties/clientes/regras/UClienteBO.h"
#include "receivables/liquidation/UContabilizacaoReceber.h"
#include "receivables/liquidation/ULiquidacaoRemota.h"
#include "receivables/liquidation/ULiquidacoesController.h"
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

const QString kGrFormatoData = QStringLiteral("dd/MM/yyyy");

std::function<bool(QWidget*)>& autorizacaoAlcada()
{
  static std::function<bool(QWidget*)> pergunta;
  return pergunta;
}

bool grMarcada(const QCheckBox* c) { return !c->isHidden() && c->isChecked(); }

QDate grData(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), kGrFormatoData); }

} // namespace

void TFLiqInd::setAutorizacaoAlcada(std::function<bool(QWidget*)> pergunta) { autorizacaoAlcada() = std::move(pergunta); }

bool TFLiqInd::FAutorizaSenhaAlcada()
{
  if (autorizacaoAlcada()) return autorizacaoAlcada()(this);
  return TServicosJanelas::FSenhaAlcada(this);
}

bool TFLiqInd::FCarteiraLiberada(const QString& codCart)
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODCART FROM CARTEIRABLOQLIQUIDACAO WHERE CODCART = :CodCart"));
  q.ParamByName(QStringLiteral("CodCart")).setAsString(codCart.trimmed());
  q.Open();
  return q.IsEmpty();
}

bool TFLiqInd::FValidaLiquidacao()
{
  if (!FValidaCampos()) return false;
  // The checks below neither move the focus nor recompute interest; the flag
  // is lowered whatever they answer.
  m_validando = true;
  const auto baixa = qScopeGuard([this] { m_validando = false; });
  if (!m_codCart.isEmpty() && !FCarteiraLiberada(m_codCart)) {
    TMessageUtil::FAlerta(QStringLiteral("A carteira atual deste título está bloqueada para liquidações. Informe "
                                         "senha para continuar."));
    if (!FAutorizaSenhaAlcada()) return false;
  }
  // A released portfolio still needs the user's cash open.
  return TLiquidacoesController::get()->ValidarCaixaAberto(QString(), QString(), Dt_Pagto->text());
}

// ---------------------------------------------------------------------------
// The cost split

void TFLiqInd::PCarregaRateio()
{
  if (!m_listaRateio) m_listaRateio = std::make_unique<TListaDocsRateio>();
  TChaveDocumento chave{CodDocto->text().trimmed(), TipoDocto->text().trimmed(), filial(), CodCliente->text().trimmed()};
  if (m_listaRateio->IndexOfChave(chave) >= 0) return;
  auto* d = new TDadosDocRateio;
  d->CodEmpresa = filial();
  d->CodAgente = CodCliente->text().trimmed();
  d->CodDocto = CodDocto->text().trimmed();
  d->TipoDocto = TipoDocto->text().trimmed();
  d->DtVencimento = Dt_Vencimento->text().trimmed();
  d->Situacao = DescSituacao->text().trimmed();
  d->Origem = orReceber;
  d->ValorParcela = ValorPago->Value();
  d->Juros = JurosMulta->Value();
  m_listaRateio->Add(d);
  TRateioCxaCentroCustoDao(conexao()).PCarregaContas(*d);
}

void TFLiqInd::PMostraRateio()
{
  if (!m_listaRateio || m_listaRateio->Count() == 0) return;
  TfrmRateio editor(this);
  editor.PMostraDocumentosRelacionados(false);
  editor.PEditaRateio(*m_listaRateio, true);
  // The closing row carries the number of this editing, not whatever the
  // generator holds by now (another workstation may have drawn since).
  m_sequenciaRateio = editor.Sequencia().trimmed().toInt();
}

bool TFLiqInd::FValidaRateio()
{
  if (!m_listaRateio || m_listaRateio->Count() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum documento foi selecionado."));
    return false;
  }
  for (int i = 0; i < m_listaRateio->Count(); ++i) {
    const TDadosDocRateio* d = m_listaRateio->GetItem(i);
    if (FArredonda(d->ValorParcela, 2) != FArredonda(d->Contas.GetValorTotal(), 2)) {
      TMessageUtil::FAlerta(QStringLiteral("Existem documentos onde o rateio não foi feito ou os  \n\rvalores do rateio "
                                           "não fecham com o valor do documento.\n\rVerificar na tela de rateio."));
      return false;
    }
  }
  return true;
}

void TFLiqInd::BtRateioClick()
{
  if (!BtRateio->isEnabled()) return;
  m_listaRateio = std::make_unique<TListaDocsRateio>();
  m_sequenciaRateio = 0;
  PCarregaRateio();
  PMostraRateio();
}

// ---------------------------------------------------------------------------
// The posting

TLiquidacaoReceber TFLiqInd::FMontaLiquidacao() const
{
  TLiquidacaoReceber l;
  l.CodEmpresa = filial();
  l.CodCliente = CodCliente->text().trimmed();
  l.TipoDocto = TipoDocto->text().trimmed();
  l.CodDocto = CodDocto->text().trimmed();
  l.SituacaoVista = m_situacao;
  l.ValorDoctoVisto = m_valorDocto;
  l.ValorDescVisto = m_valorDesc;
  l.ValorPagoVisto = m_valorPago;
  l.CodOper = CodOper->text().trimmed();
  l.DtPagamento = grData(Dt_Pagto);
  l.JurosMulta = JurosMulta->Value();
  l.ValorDesc = ValorDesc->Value();
  l.ValorPago = ValorPago->Value();
  l.TxManutencao = TxManutencao->Value();
  l.CodMoeda = CodMoeda->text().trimmed();
  l.CodForma = CodForma->text().trimmed();
  l.CodBanco = CodBanco->text().trimmed();
  l.CodAgen = CodAgen->text().trimmed();
  l.Conta = Conta->text().trimmed();
  l.NumDocPgto = NumDocPgto->text();
  l.ContaCxa = FSomenteNumeros(ContaCxa->text());
  l.Caixa = grMarcada(ChkCaixa);
  l.Bancos = grMarcada(ChkBancos);
  l.PreDatados = grMarcada(ChkPreData);
  l.CodBancoPD = CodBancoPD->text();
  l.CodAgenPD = CodAgenPD->text();
  l.ContaPD = ContaPD->text();
  l.NumDocPD = NumDocPD->text();
  l.DtEntrada = grData(DtEntrada);
  l.SacadoPD = SacadoPD->text();
  l.CpfPD = CpfPD->text();
  l.SequenciaEnceLiq = m_usaRateio ? m_sequenciaRateio : 0;
  return l;
}

void TFLiqInd::PGravaLiquidacao()
{
  // 1. The cost split, edited again at every posting when it is in use.
  if (m_usaRateio) {
    m_listaRateio = std::make_unique<TListaDocsRateio>();
    m_sequenciaRateio = 0;
    PCarregaRateio();
    PMostraRateio();
    if (!FValidaRateio() || m_sequenciaRateio <= 0) {
      TMessageUtil::PFoco(BtRateio);
      return;
    }
  }
  // 2. The cheque of an operation that integrates with pre-dated cheques.
  if (operacao().achou && grMarcada(ChkPreData)) {
    for (QLineEdit* e : {CodBancoPD, CodAgenPD, ContaPD, NumDocPD}) {
      if (!e->text().trimmed().isEmpty()) continue;
      TMessageUtil::FAlerta(QStringLiteral("O tipo de operação selecionado sempre integra com pré-datados,\re não foram "
                                           "informados os dados da integração bancária.\rPortanto é necessário "
                                           "informá-los agora."));
      TMessageUtil::PFoco(e);
      return;
    }
  }
  // 3. Its entry date.
  if (!DtEntradaExit2()) return;

  // A payment form without the receipts' launch type posts no bank row.
  if (grMarcada(ChkBancos) && !CodBanco->text().trimmed().isEmpty() && !CodAgen->text().trimmed().isEmpty() &&
      !Conta->text().trimmed().isEmpty()) {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT CODFORMA FROM FORPGTO WHERE CODFORMA = :CodForma"));
    q.ParamByName(QStringLiteral("CodForma")).setAsString(CodForma->text().trimmed());
    q.Open();
    if (q.IsEmpty())
      TMessageUtil::FAlerta(QStringLiteral("Esta liquidação não integrará com o bancos porque o \"Tipo de lançamento dos "
                                           "recebimentos\" não foi informado na \"Forma de pagamento\" escolhida."));
  }

  const TLiquidacaoReceber liq = FMontaLiquidacao();
  TLiquidacaoReceberBO bo(conexao());
  bo.setUsuario(usuario());
  bo.setDataMovimento(dataMovimento());
  bo.setPerguntaContaManual(FPerguntaContasNaPesquisa());
  try {
    m_ultimaLiquidacao = bo.FLiquidar(liq);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    PLimpaCamposIntegracao();
    return;
  }
  if (m_usaRateio) BtRateio->setEnabled(false);
  TMessageUtil::FInformacao(QStringLiteral("Liquidação realizada com sucesso."));
  PDesbloqueiaCliente(liq.CodCliente);
  PEmiteRecibos();

  // Ready for the next document of the same operation.
  const QString dataPagto = Dt_Pagto->text();
  PCamposLimpa(false);
  PLigaCamposAntesDaPesquisa(false);
  if (m_manterUltData) Dt_Pagto->setText(dataPagto);
  PageControl1->setCurrentIndex(0);
  PLimpaCamposIntegracao();
  // Cleared first: the operation's integrations are set up again even when
  // the one PARAREC gives is the one just used.
  CodOper->clear();
  CodOper->setText(m_opPadrao);
  TMessageUtil::PFoco(CodOper);
}

void TFLiqInd::PDesbloqueiaCliente(const QString& codCliente)
{
  const auto pararec = TParametrosBO::get()->getParaRec();
  if (!pararec || pararec->GetLiberaclienteliquidacao() <= 0) return;
  QString empresa, texto;
  if (pararec->GetLiberaclienteliquidacaofiliais() == 1) {
    empresa = filial();
    TConsulta f(conexao());
    f.setSQL(QStringLiteral("SELECT NOMEEMPRESA FROM FILIAIS WHERE CODEMPRESA = :CodEmpresa"));
    f.ParamByName(QStringLiteral("CodEmpresa")).setAsString(empresa);
    f.Open();
    texto = empresa + QStringLiteral(" - ") + lqCampo(f, "NOMEEMPRESA");
  }
  if (TLiquidacoesController::get()->PossuiDocumentosEmAtraso(codCliente, empresa, dataMovimento())) return;
  TClienteBO::get()->desbloqueiaSemAtraso(codCliente, texto, false);
}

// ---------------------------------------------------------------------------
// The second database

void TFLiqInd::PChecaConexoesEspeciais()
{
  if (!m_remoto) m_remoto = std::make_unique<TLiquidacaoRemota>();
  QString principal;
  try {
    principal = conexao()->caminhoBanco();
  } catch (...) {
  }
  m_remoto->PChecaConexoesEspeciais(FPastaPrograma(), principal);
}

void TFLiqInd::PLiquidaRemoto()
{
  if (!m_remoto || !m_remoto->aberta()) return;
  TLiquidacaoRemotaDados d;
  d.CodEmpresa = filial();
  d.CodCliente = CodCliente->text().trimmed();
  d.CodDocto = CodDocto->text().trimmed();
  d.ValorAberto = ValorDocto->Value();
  d.ValorDesc = ValorDesc->Value();
  d.JurosMulta = JurosMulta->Value();
  d.ValorPago = ValorPago->Value();
  d.DtPagamento = grData(Dt_Pagto);
  d.DtVencimento = grData(Dt_Vencimento);
  d.CodOper = CodOper->text();
  d.CodBanco = CodBanco->text();
  d.CodAgen = CodAgen->text();
  d.Conta = Conta->text();
  d.NumDocPgto = NumDocPgto->text();
  d.ContaCxa = FSomenteNumeros(ContaCxa->text());
  d.CodForma = CodForma->text();
  try {
    m_remoto->PLiquidaRemoto(d, usuario(), dataMovimento());
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
}
