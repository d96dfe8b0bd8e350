/*
 * Runs the window that keeps payment terms in CONDPAG, on top of the generic TFrmCadastro.
 * configuracao describes the table, grid and list; montaCampos builds the fields and registers the
 * checks run when a field is left. PMostraDados takes a row to the screen and FValoresCampos takes
 * the screen back to column values, so a conversion changed in one must be changed in the other.
 * The condition, the fixed due day and the in-use flag together decide which plan fields are open.
 * FValidaTudo repeats the checks as a whole, and PGravaAuditoria writes the integration and audit
 * rows.
 */
#include "registers/prazos/UCadCdPra.h"
#include "registers/prazos/UPrazoPagamentoBO.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UMvInteg.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/ULogBO.h"
#include "core/sessao/UMovlog.h"
#include "core/sessao/UMovlogDao.h"
#include "core/sessao/USessao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString kCodPrazo = QStringLiteral("CODPRAZO");
// Six field slots, CAMPO1 to CAMPO6, are bound here; PGravaAuditoria hands the prepared statement
// to PGravaMvIntegQuery.
const QString kSqlIntegracaoCondPag = QStringLiteral(
  "insert into MVINTEG (DT_MOVIMENTO, ACAO, TABELA, ALIAS, CHAVE, CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5, CAMPO6) "
  "values (:Data, :Acao, :Tabela, :Alias, :Chave, :Campo1, :Campo2, :Campo3, :Campo4, :Campo5, :Campo6)");

// "###" and "##.##": nothing for 0, else the number without trailing zeros.
QString formata(double v, int casas)
{
  // formata(2.5, 2) goes through "2.50" and "2.5" to "2,5", and formata(10, 2) through "10." to
  // "10". With no decimals the trimming must be skipped, or 30 would come out as "3".
  if (v == 0) return {};
  QString t = QString::number(v, 'f', casas);
  if (casas > 0) {
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
  }
  return t.replace(u'.', u',');
}

QString sn(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

QRadioButton* novoRadio(QGroupBox* g, QButtonGroup* grupo, const QString& nome, const QString& texto, int id)
{
  // The group box must already have its layout, because the radio is added through g->layout();
  // that is why montaCampos creates the layout before calling this. The id is what FMarcado later
  // returns and what the stored columns are derived from.
  auto* r = new QRadioButton(texto, g);
  r->setObjectName(nome);
  g->layout()->addWidget(r);
  grupo->addButton(r, id);
  return r;
}

QCheckBox* novaCaixa(QWidget* pai, const QString& nome, const QString& texto)
{
  auto* c = new QCheckBox(texto, pai);
  c->setObjectName(nome);
  return c;
}

} // namespace

TConfigCadastro TCadCdPra::configuracao()
{
  // The result is an argument of the base constructor, so this runs before the window exists and
  // must not touch its fields or its table.
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadCdPra");
  c.legenda = QStringLiteral("Cadastro de Prazos de Pagamento");
  c.tabela = QStringLiteral("CONDPAG");
  c.camposChave = {kCodPrazo};
  c.ordemPesquisa = {QStringLiteral("DESCRICAO")};
  c.campoPesquisa = QStringLiteral("DESCRICAO");
  c.larguraChave = 3;
  c.chaveNumerica = true;
  c.primeiroCodigo = QStringLiteral("001");
  // The integration row is written by PGravaAuditoria: a term does not fit
  // in the three slots of the common writer.
  c.chaveVideo = QStringLiteral("CADCDPAG");
  c.msgTabelaVazia = QStringLiteral("Não existe nenhum prazo cadastrado.");
  c.msgTabelaVaziaPesquisa = QStringLiteral("Não existe nenhum Prazo cadastrado.");
  c.tituloTabelaVaziaPesquisa = QStringLiteral("Aviso");
  c.msgChaveBranco = QStringLiteral("Código não pode ficar em branco.");
  c.msgChaveInvalida = QStringLiteral("Este campo deve ser numérico.");
  c.msgChaveNaoCadastrada = QStringLiteral("Código não cadastrado.");
  c.msgChaveJaCadastrada = QStringLiteral("Código já cadastrado.");
  c.msgDescricaoBranco = QStringLiteral("Descrição não pode ficar em branco.");
  c.msgConfirmaExclusao = QStringLiteral("Confirma a exclusão deste prazo de pagamento?");
  c.consultaHabilitaOk = true;
  c.gradeHabilitaOk = false;
  c.nomeGrade = QStringLiteral("GridPrazos");
  c.colunasGrade = {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 160},
                    {kCodPrazo, QStringLiteral("Código do Prazo"), 90}};
  for (int i = 1; i <= 12; ++i)
    c.colunasGrade.append({QStringLiteral("PRAZO%1").arg(i), QStringLiteral("Prazo %1").arg(i), 50});
  c.colunasGrade.append({QStringLiteral("AUMENTOPRECO1"), QStringLiteral("Encargos"), 60});
  for (int i = 1; i <= 12; ++i)
    c.colunasGrade.append({QStringLiteral("PERCENT%1").arg(i), QStringLiteral("Percentual %1").arg(i), 70});
  c.nomeMotorLista = QStringLiteral("PCadCdPra");
  c.tituloLista = QStringLiteral("Relatório Prazo de Pagamento");
  c.cabecalhoLista = QStringLiteral(
    "Código,000; Descrição,005; Prazo1,025; %1,032; Prazo2,035; %2,042; Prazo3,045; %3,052; Prazo4,055; %4,062; "
    "Prazo5,065; %5,072; Prazo6,075; %6,082; Prazo7,085; %7,092; Prazo8,095; %8,102; Prazo9,105; %9,112; "
    "Prazo10,115; %10,122; Prazo11,125; %11,132; Prazo12,135; %12,142; Encargos,145");
  c.larguraLista = 160;
  c.linhaLista = {{kCodPrazo, 0}, {QStringLiteral("DESCRICAO"), 7}};
  // Print columns set by hand: the terms advance by ten up to the tenth at 118, then by twelve to
  // 130 and 142. Each percentage must stay between its own term and the next, and the last one, at
  // 149, leaves room for the charges at 154 within the width of 160.
  const int posPrazo[12] = {28, 38, 48, 58, 68, 78, 88, 98, 108, 118, 130, 142};
  const int posPercent[12] = {34, 44, 54, 64, 74, 84, 94, 104, 114, 125, 137, 149};
  for (int i = 0; i < 12; ++i) {
    c.linhaLista.append({QStringLiteral("PRAZO%1").arg(i + 1), posPrazo[i]});
    c.linhaLista.append({QStringLiteral("PERCENT%1").arg(i + 1), posPercent[i]});
  }
  c.linhaLista.append({QStringLiteral("AUMENTOPRECO1"), 154});
  return c;
}

TCadCdPra::TCadCdPra(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  // The base constructor has run by now, so tabela() and its connection can be used.
  m_bo = std::make_unique<TPrazoPagamentoBO>(tabela()->conexao());
  // A new database gets its term at sight the first time the window opens.
  m_bo->FGaranteAVista();
  TConexaoBanco* cn = tabela()->conexao();
  const QString condPag = QStringLiteral("CONDPAG");
  // Remembered once because the layout, the loading and the saving depend on them: a column the
  // database lacks must not appear in the values to be stored.
  m_temNumParcelas = TFuncoesBD::FExisteCampo(cn, condPag, QStringLiteral("NUMPARCELAS"));
  m_temVencerDia = TFuncoesBD::FExisteCampo(cn, condPag, QStringLiteral("VENCERNODIA"));
  m_temCarencia = TFuncoesBD::FExisteCampo(cn, condPag, QStringLiteral("CARENCIA"));
  // The fields must exist before PInicializa and PLayoutModulo work on them, and the layout comes
  // last so that the module's hiding prevails.
  montaCampos();
  PInicializa();
  PLayoutModulo();
  if (TSessao::get()->getCodigoModulo() == u"RNF") {
    // Module "RNF": Ok, Cancelar, Próximo, Sair and Voltar in this tab order.
    setTabOrder(BtOk(), BtCancelar());
    setTabOrder(BtCancelar(), BtProximo());
    setTabOrder(BtProximo(), BtSair());
    setTabOrder(BtSair(), BtVoltar());
  }
}

TCadCdPra::~TCadCdPra() = default;

QLineEdit* TCadCdPra::novoEdit(QWidget* pai, const QString& nome, int tamanho)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  // A size of zero keeps QLineEdit's own limit.
  if (tamanho > 0) e->setMaxLength(tamanho);
  return e;
}

void TCadCdPra::montaCampos()
{
  QWidget* painel = painelCampos();
  auto* g = new QGridLayout(painel);
  int linha = 0;
  // Places the label and its field side by side on the current row; linha is captured by
  // reference, so the caller moves on by incrementing it. The buddy does more than carry the
  // shortcut: the end of this method finds labels by it. guarda hands the label out when it must
  // be hidden later.
  const auto rotulo = [&](const QString& texto, QWidget* campo, int col, QLabel** guarda = nullptr) {
    auto* l = new QLabel(texto, painel);
    l->setBuddy(campo);
    g->addWidget(l, linha, col);
    g->addWidget(campo, linha, col + 1);
    if (guarda) *guarda = l;
  };

  m_codPrazo = novoEdit(painel, QStringLiteral("CodPrazo"), 3);
  rotulo(QStringLiteral("Código"), m_codPrazo, 0);
  m_descricao = novoEdit(painel, QStringLiteral("Descricao"), 20);
  rotulo(QStringLiteral("Descrição"), m_descricao, 2);
  m_desativado = novaCaixa(painel, QStringLiteral("chkPrazoDesativado"), QStringLiteral("Desativado"));
  g->addWidget(m_desativado, linha, 4);
  ++linha;
  m_descPriVenc = novoEdit(painel, QStringLiteral("DescPriVenc"), 15);
  m_descPriVenc->setToolTip(QStringLiteral("Descrição do Primeiro Vencimento (Opcional)"));
  QLabel* lbPriVenc = nullptr;
  rotulo(QStringLiteral("Descrição 1º Vencimento"), m_descPriVenc, 0, &lbPriVenc);
  auto* notaPriVenc = new QLabel(QStringLiteral("Útil, por exemplo, para contra apresentação."), painel);
  g->addWidget(notaPriVenc, linha, 2, 1, 3);
  ++linha;
  m_aumentoPreco1 = novoEdit(painel, QStringLiteral("AumentoPreco1"), 10);
  m_aumentoPreco1->setToolTip(QStringLiteral("(Aumento em cima do preço de tabela)"));
  rotulo(QStringLiteral("Encargos(%)"), m_aumentoPreco1, 0);
  m_txEmissaoBoleto = novoEdit(painel, QStringLiteral("TxEmissaoBoleto"), 12);
  rotulo(QStringLiteral("R$ Emis. Boleto"), m_txEmissaoBoleto, 2);
  ++linha;
  m_numDiaVencer = novoEdit(painel, QStringLiteral("NumDiaVencer"), 2);
  rotulo(QStringLiteral("Vencer Dia"), m_numDiaVencer, 0, &m_lbNumDiaVencer);
  m_carencia = novoEdit(painel, QStringLiteral("Carencia"), 2);
  rotulo(QStringLiteral("Carência"), m_carencia, 2, &m_lbCarencia);
  ++linha;
  m_percPerda = novoEdit(painel, QStringLiteral("PercPerda"), 10);
  rotulo(QStringLiteral("Perda(%)"), m_percPerda, 0, &m_lbPercPerda);
  m_percAutorizado = novoEdit(painel, QStringLiteral("PercAutorizado"), 10);
  rotulo(QStringLiteral("Autoriz(%)"), m_percAutorizado, 2, &m_lbPercAutorizado);
  ++linha;

  // The condition and its two plans.
  m_rgCondicao = new QGroupBox(QStringLiteral("Condições de Pagamento"), painel);
  m_rgCondicao->setObjectName(QStringLiteral("rgCondicao"));
  // The layout attaches itself to the group box given as parent, which novoRadio depends on in the
  // next calls.
  new QHBoxLayout(m_rgCondicao);
  m_condicao = new QButtonGroup(this);
  novoRadio(m_rgCondicao, m_condicao, QStringLiteral("rgCondicaoPrazos"), QStringLiteral("Prazos"), 0);
  novoRadio(m_rgCondicao, m_condicao, QStringLiteral("rgCondicaoParcelas"), QStringLiteral("Parcelas"), 1);
  g->addWidget(m_rgCondicao, linha++, 0, 1, 5);

  m_gbPrazos = new QGroupBox(painel);
  m_gbPrazos->setObjectName(QStringLiteral("gbPrazos"));
  auto* gp = new QGridLayout(m_gbPrazos);
  for (int i = 0; i < 12; ++i) {
    m_prazo[i] = novoEdit(m_gbPrazos, QStringLiteral("Prazo%1").arg(i + 1), 3);
    m_percent[i] = novoEdit(m_gbPrazos, QStringLiteral("Percent%1").arg(i + 1), 5);
    // Two terms share a grid row, each taking four columns: term 1 goes to row 0 from column 0,
    // term 2 to row 0 from column 4, term 3 to row 1 from column 0.
    const int base = (i % 2) * 4;
    gp->addWidget(new QLabel(QStringLiteral("Prazo %1").arg(i + 1), m_gbPrazos), i / 2, base);
    gp->addWidget(m_prazo[i], i / 2, base + 1);
    gp->addWidget(new QLabel(QStringLiteral("Percentual %1").arg(i + 1), m_gbPrazos), i / 2, base + 2);
    gp->addWidget(m_percent[i], i / 2, base + 3);
  }
  g->addWidget(m_gbPrazos, linha++, 0, 1, 5);

  m_gbParcelas = new QGroupBox(painel);
  m_gbParcelas->setObjectName(QStringLiteral("gbParcelas"));
  auto* gq = new QHBoxLayout(m_gbParcelas);
  m_numParcelas = novoEdit(m_gbParcelas, QStringLiteral("NumParcelas"), 3);
  m_interParcelas = novoEdit(m_gbParcelas, QStringLiteral("edtInterParcelas"), 2);
  gq->addWidget(new QLabel(QStringLiteral("Número de Parcelas"), m_gbParcelas));
  gq->addWidget(m_numParcelas);
  gq->addWidget(new QLabel(QStringLiteral("Intervalo Para o Parcelamento (Dias)"), m_gbParcelas));
  gq->addWidget(m_interParcelas);
  g->addWidget(m_gbParcelas, linha++, 0, 1, 5);
  // A minus sign typed in the count or the interval is discarded.
  for (QLineEdit* e : {m_numParcelas, m_interParcelas})
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      // setText does not emit textEdited, so the correction does not call this handler again.
      if (t.contains(u'-')) e->setText(QString(t).remove(u'-'));
    });

  m_codForma = novoEdit(painel, QStringLiteral("CodForma"), 2);
  QLabel* lbForma = nullptr;
  rotulo(QStringLiteral("Forma de Pagamento"), m_codForma, 0, &lbForma);
  m_mostraForma = new TComboLookup(painel);
  m_mostraForma->setObjectName(QStringLiteral("MostraForma"));
  g->addWidget(m_mostraForma, linha, 2, 1, 2);
  ++linha;

  m_gbTipoVenda = new QGroupBox(QStringLiteral("Tipo de Venda (Orçamento e Caixa Financeiro)."), painel);
  m_gbTipoVenda->setObjectName(QStringLiteral("TipoVenda"));
  new QHBoxLayout(m_gbTipoVenda);
  m_tipoVenda = new QButtonGroup(this);
  novoRadio(m_gbTipoVenda, m_tipoVenda, QStringLiteral("TipoVendaFinanceiras"), QStringLiteral("Financeiras"), 0);
  novoRadio(m_gbTipoVenda, m_tipoVenda, QStringLiteral("TipoVendaConvenio"), QStringLiteral("Convênio"), 1);
  novoRadio(m_gbTipoVenda, m_tipoVenda, QStringLiteral("TipoVendaNenhum"), QStringLiteral("Nenhum"), 2);
  g->addWidget(m_gbTipoVenda, linha++, 0, 1, 5);

  auto* caixas = new QWidget(painel);
  caixas->setObjectName(QStringLiteral("PainelOpcoes"));
  auto* gc = new QGridLayout(caixas);
  gc->setContentsMargins(0, 0, 0, 0);
  m_geraLancCH = novaCaixa(caixas, QStringLiteral("ckGeraLancCH"), QStringLiteral("Gera Lançamento de Cheques"));
  m_mudaPrazoMedio =
    novaCaixa(caixas, QStringLiteral("cbMudaPrazoMedio"), QStringLiteral("Validar Prazo Desprezando % Desconto"));
  m_mudaPrazoMedio->setToolTip(
    QStringLiteral("Faz a conferência do prazo médio dado indiferente do percentual de desconto informado."));
  m_utilizaConvenio = novaCaixa(caixas, QStringLiteral("cbUtilizaConvenio"),
                                QStringLiteral("Condição de Pagamento Vinculada à um Convênio"));
  m_formaApenasReceber =
    novaCaixa(caixas, QStringLiteral("cbFormaPgtoApenasReceber"),
              QStringLiteral("Na Nota Fiscal, somente utilizar a forma de pagamento 'Contas a Receber'"));
  m_formaApenasReceber->setToolTip(QStringLiteral("Será utilizado apenas na rotina de digitação/emissão de nota fiscal."));
  m_gerarCxaTotal = novaCaixa(caixas, QStringLiteral("GerarCxaTotal"), QStringLiteral("Gerar Caixa com Valor Total"));
  m_utilizaLC = novaCaixa(caixas, QStringLiteral("UtilizaLC"), QStringLiteral("Utilizado na Liberação de Crédito"));
  m_outros = novaCaixa(caixas, QStringLiteral("chkOutros"),
                       QStringLiteral("Exibir prazo de pagamento como 'OUTROS' na NF-e"));
  m_outros->setToolTip(QStringLiteral("Exibir esta forma de pagamento como OUTROS no XML e DANFE"));
  const QList<QCheckBox*> lista{m_geraLancCH,         m_mudaPrazoMedio, m_utilizaConvenio, m_formaApenasReceber,
                                m_gerarCxaTotal,      m_utilizaLC,      m_outros};
  // Two boxes per row, filled in list order; the seventh stands alone on the fourth row.
  for (int i = 0; i < lista.size(); ++i) gc->addWidget(lista[i], i / 2, i % 2);
  g->addWidget(caixas, linha++, 0, 1, 5);

  // Integration with bank, cash or receivables.
  m_gbIntegracao = new QGroupBox(QStringLiteral("Tipo de Integração"), painel);
  m_gbIntegracao->setObjectName(QStringLiteral("gbintegracao"));
  auto* gi = new QVBoxLayout(m_gbIntegracao);
  auto* rg = new QGroupBox(m_gbIntegracao);
  rg->setObjectName(QStringLiteral("rgTipoIntegracao"));
  new QHBoxLayout(rg);
  m_tipoIntegracao = new QButtonGroup(this);
  novoRadio(rg, m_tipoIntegracao, QStringLiteral("rgTipoIntegracaoBancos"), QStringLiteral("Bancos"), 0);
  novoRadio(rg, m_tipoIntegracao, QStringLiteral("rgTipoIntegracaoCaixa"), QStringLiteral("Caixa"), 1);
  novoRadio(rg, m_tipoIntegracao, QStringLiteral("rgTipoIntegracaoReceber"), QStringLiteral("Receber"), 2);
  novoRadio(rg, m_tipoIntegracao, QStringLiteral("rgTipoIntegracaoRecParc"), QStringLiteral("Rec. Parc. Única"), 3);
  gi->addWidget(rg);
  auto* dias = new QHBoxLayout;
  m_diasCompensacao = novoEdit(m_gbIntegracao, QStringLiteral("DiasCompensacao"), 5);
  m_lbDiasCompensacao = new QLabel(QStringLiteral("Dias p/ Compensação"), m_gbIntegracao);
  dias->addWidget(m_lbDiasCompensacao);
  dias->addWidget(m_diasCompensacao);
  gi->addLayout(dias);
  m_pgBancos = new QWidget(m_gbIntegracao);
  m_pgBancos->setObjectName(QStringLiteral("pgBancos"));
  auto* hb = new QHBoxLayout(m_pgBancos);
  m_codBanco = novoEdit(m_pgBancos, QStringLiteral("CodBanco"), 4);
  m_codAgen = novoEdit(m_pgBancos, QStringLiteral("CodAgen"), 5);
  m_conta = novoEdit(m_pgBancos, QStringLiteral("Conta"), 15);
  m_mostraBanco = new TComboLookup(m_pgBancos);
  m_mostraBanco->setObjectName(QStringLiteral("MostraBanco"));
  m_mostraAgencia = new TComboLookup(m_pgBancos);
  m_mostraAgencia->setObjectName(QStringLiteral("MostraAgencia"));
  m_mostraConta = new TComboLookup(m_pgBancos);
  m_mostraConta->setObjectName(QStringLiteral("MostraConta"));
  hb->addWidget(new QLabel(QStringLiteral("Banco"), m_pgBancos));
  hb->addWidget(m_codBanco);
  hb->addWidget(m_mostraBanco);
  hb->addWidget(new QLabel(QStringLiteral("Agência"), m_pgBancos));
  hb->addWidget(m_codAgen);
  hb->addWidget(m_mostraAgencia);
  hb->addWidget(new QLabel(QStringLiteral("Conta"), m_pgBancos));
  hb->addWidget(m_conta);
  hb->addWidget(m_mostraConta);
  gi->addWidget(m_pgBancos);
  m_pgCaixa = new QWidget(m_gbIntegracao);
  m_pgCaixa->setObjectName(QStringLiteral("pgCaixa"));
  auto* hc = new QHBoxLayout(m_pgCaixa);
  m_contaCxa = novoEdit(m_pgCaixa, QStringLiteral("ContaCxa"), 7);
  hc->addWidget(new QLabel(QStringLiteral("Conta Caixa"), m_pgCaixa));
  hc->addWidget(m_contaCxa);
  m_mostraCx = new TComboLookup(m_pgCaixa);
  m_mostraCx->setObjectName(QStringLiteral("MostraCx"));
  hc->addWidget(m_mostraCx);
  gi->addWidget(m_pgCaixa);
  g->addWidget(m_gbIntegracao, linha++, 0, 1, 5);

  // What module "RNF" leaves out.
  m_camposModulo = {lbPriVenc, m_descPriVenc, notaPriVenc, m_txEmissaoBoleto, m_aumentoPreco1, m_numDiaVencer,
                    m_lbNumDiaVencer, m_carencia, m_lbCarencia, lbForma, m_codForma, m_mostraForma, m_gbTipoVenda,
                    m_utilizaLC, m_gerarCxaTotal, m_mudaPrazoMedio, m_geraLancCH, m_utilizaConvenio,
                    m_formaApenasReceber};
  // These two labels were not kept in a variable when created, so they are found through their
  // buddy; otherwise they would stay on screen beside hidden fields.
  for (QLineEdit* e : {m_txEmissaoBoleto, m_aumentoPreco1})
    for (QLabel* l : painel->findChildren<QLabel*>())
      if (l->buddy() == e) m_camposModulo << l;

  // Layout by module and parameter.
  m_gbIntegracao->setVisible(FIntegracaoHabilitada());
  // Starts on banks, so that PMostraIntegracao has a page to show.
  if (FIntegracaoHabilitada()) PMarca(m_tipoIntegracao, 0);

  // Behaviour of the fields.
  connect(m_condicao, &QButtonGroup::idClicked, this, [this] { rgCondicaoClick(); });
  connect(m_tipoIntegracao, &QButtonGroup::idClicked, this, [this] { PMostraIntegracao(); });
  connect(m_tipoVenda, &QButtonGroup::idClicked, this, [this] { TipoVendaClick(); });
  connect(m_utilizaConvenio, &QCheckBox::clicked, this, [this] { TipoVendaClick(); });
  connect(m_numDiaVencer, &QLineEdit::editingFinished, this, [this] { NumDiaVencerSaida(); });

  // The lookups: the code chooses the item, choosing an item writes the code.
  PCarregaLista(m_mostraForma, QStringLiteral("SELECT CODFORMA, DESCFORMA FROM FORPGTO ORDER BY DESCFORMA, CODFORMA"), {});
  PCarregaLista(m_mostraBanco, QStringLiteral("SELECT CODBANCO, NOMEBANCO FROM BANCOS ORDER BY NOMEBANCO, CODBANCO"), {});
  PCarregaLista(m_mostraCx,
                QStringLiteral("SELECT CONTACX, DESCRICAO FROM PCONTAS WHERE DC = 'C' AND CHAR_LENGTH(CONTACX) = 7 "
                               "ORDER BY DESCRICAO"),
                {});
  // The last argument is the width to which a typed code is brought before the lookup; 0 compares
  // it as typed.
  PLigaLookup(m_codForma, m_mostraForma, 2);
  PLigaLookup(m_codBanco, m_mostraBanco, 4);
  PLigaLookup(m_codAgen, m_mostraAgencia, 5);
  PLigaLookup(m_conta, m_mostraConta, 0);
  PLigaLookup(m_contaCxa, m_mostraCx, 0);
  // A bank reopens its agencies, an agency its accounts.
  connect(m_codBanco, &QLineEdit::textChanged, this, [this] { PReabreAgencias(); });
  connect(m_codAgen, &QLineEdit::textChanged, this, [this] { PReabreContas(); });

  // The fields, with the check each runs when left with Enter.
  setCampoChave(m_codPrazo);
  setCampoDescricao(m_descricao, QStringLiteral("DESCRICAO"));
  // The empty column name and the accessors that do nothing leave the values of these fields to
  // PMostraDados and FValoresCampos. What is registered here is the widget and its check, so a new
  // field also needs its line in both of those methods.
  const auto campo = [this](QWidget* w, std::function<bool()> validar = {}) {
    adicionaCampo({QString(), w, true, true, std::move(validar), [] { return QVariant(); }, [](const QVariant&) {}});
  };
  campo(m_descPriVenc);
  campo(m_rgCondicao);
  campo(m_numParcelas, [this] { return FValidaNumParcelas(); });
  campo(m_interParcelas, [this] { return FValidaIntervalo(); });
  for (int i = 0; i < 12; ++i) {
    // The loop index is captured by value and turned into the 1-based term number that the checks
    // expect.
    campo(m_prazo[i], [this, i] { return FValidaPrazoN(i + 1); });
    campo(m_percent[i], [this, i] { return FValidaPercentualN(i + 1); });
  }
  campo(m_numDiaVencer, [this] {
    // The lower limit runs first and && stops there, so a wrong day produces one message and not
    // two.
    return FNaoNegativo(m_numDiaVencer, QStringLiteral("\"Vencer Dia\"")) &&
           FMaximo31(m_numDiaVencer, QStringLiteral("\"Vencer Dia\""));
  });
  campo(m_carencia, [this] {
    return FNaoNegativo(m_carencia, QStringLiteral("Carência")) && FMaximo31(m_carencia, QStringLiteral("Carência"));
  });
  campo(m_codForma, [this] { return FValidaForma(); });
  // The combos follow their codes: enabled and cleared with the fields.
  for (TComboLookup* c : {m_mostraForma, m_mostraBanco, m_mostraAgencia, m_mostraConta, m_mostraCx})
    adicionaCampo({QString(), c, true, true, {}, [] { return QVariant(); }, {}});
  campo(m_aumentoPreco1, [this] { return FNaoNegativo(m_aumentoPreco1, QStringLiteral("Encargos(%)")); });
  campo(m_percAutorizado, [this] { return FNaoNegativo(m_percAutorizado, QStringLiteral("Autoriz(%)")); });
  campo(m_percPerda, [this] { return FNaoNegativo(m_percPerda, QStringLiteral("Perda(%)")); });
  campo(m_txEmissaoBoleto, [this] { return FNaoNegativo(m_txEmissaoBoleto, QStringLiteral("R$ Emis Boleto")); });
  for (QCheckBox* c : {m_desativado, m_geraLancCH, m_mudaPrazoMedio, m_utilizaConvenio, m_formaApenasReceber,
                       m_gerarCxaTotal, m_utilizaLC})
    campo(c);
  campo(m_outros);
  campo(m_gbTipoVenda);
  campo(m_gbIntegracao);
  campo(m_diasCompensacao, [this] { return FNaoNegativo(m_diasCompensacao, QStringLiteral("Dias p/ Compensação")); });
  campo(m_codBanco, [this] { return FValidaBanco(); });
  campo(m_codAgen, [this] { return FValidaAgencia(); });
  campo(m_conta, [this] { return FValidaConta(); });
  campo(m_contaCxa, [this] { return FValidaContaCxa(); });
}

// ------------------------------------------------------------------ lookups

void TCadCdPra::PCarregaLista(TComboLookup* c, const QString& sql, const QStringList& parametros)
{
  // clear() drops the selection, so the key is remembered here and set again once the list is
  // filled.
  const QVariant atual = c->KeyValue();
  c->clear();
  // An empty statement is the way to ask for an empty list, as the agency and account lists do
  // while their bank or agency is missing. The parameters are then ignored.
  if (!sql.isEmpty()) {
    try {
      TConsulta q(tabela()->conexao());
      q.setSQL(sql);
      // The first value goes to :P1, the second to :P2, so the list must follow the numbering in
      // the statement.
      for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).setAsString(parametros[i]);
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.Fields(0).AsString().trimmed();
        // A query with a single column, like the one for accounts, uses the code as its own text.
        const QString texto = q.FieldCount() > 1 ? q.Fields(1).AsString().trimmed() : codigo;
        c->adicionaItem(texto, codigo);
      }
    } catch (const EErro& e) {
      // The failure is shown and not passed on, so the window stays usable with whatever items
      // were read before it.
      TMessageUtil::FErro(e.mensagem());
    }
  }
  c->setKeyValue(atual);
}

void TCadCdPra::PLigaLookup(QLineEdit* e, TComboLookup* c, int largura)
{
  c->setHelpKeyword(e->objectName());
  connect(e, &QLineEdit::textChanged, c, [e, c, largura] {
    const QString t = e->text().trimmed();
    // Only the key looked up is widened, never the text in the field, so the cursor and the digits
    // being typed are left alone. An empty field clears the combo.
    c->setKeyValue(t.isEmpty() ? QVariant() : QVariant(largura > 0 ? FZeroEsquerda(t, largura) : t));
  });
  // activated is emitted for a choice made by the user and not for setKeyValue, so the two
  // directions do not chase each other: choosing an item writes the code, and the resulting
  // textChanged merely selects the same key again.
  connect(c, qOverload<int>(&QComboBox::activated), e, [e, c] {
    if (c->KeyValue().isValid()) e->setText(c->KeyValue().toString());
  });
}

void TCadCdPra::PReabreAgencias()
{
  const QString t = m_codBanco->text().trimmed();
  const QString banco = t.isEmpty() ? QString() : FZeroEsquerda(t, 4);
  // textChanged comes with every keystroke, so the query is skipped while the widened code is
  // still the bank already loaded. An empty list is loaded again in any case.
  if (banco == m_bancoAgencias && m_mostraAgencia->count() > 0) return;
  m_bancoAgencias = banco;
  PCarregaLista(m_mostraAgencia,
                banco.isEmpty() ? QString()
                                : QStringLiteral("SELECT CODAGEN, NOMEAGEN FROM AGENCIA WHERE CODBANCO = :P1 "
                                                 "ORDER BY NOMEAGEN, CODAGEN"),
                {banco});
  // The agency field decides the selection after the reload, not the key the combo held before,
  // which may belong to the previous bank.
  const QString agencia = m_codAgen->text().trimmed();
  m_mostraAgencia->setKeyValue(agencia.isEmpty() ? QVariant() : QVariant(FZeroEsquerda(agencia, 5)));
  // The accounts depend on the bank as well, and a change of bank alone does not fire the agency
  // field's signal.
  PReabreContas();
}

void TCadCdPra::PReabreContas()
{
  const QString b = m_codBanco->text().trimmed(), a = m_codAgen->text().trimmed();
  // Bank and agency are joined into one key for the comparison below; it is empty as soon as
  // either is missing, which empties the list instead of querying by half a key.
  const QString chave = b.isEmpty() || a.isEmpty() ? QString() : FZeroEsquerda(b, 4) + u'|' + FZeroEsquerda(a, 5);
  if (chave == m_bancoAgenciaContas && m_mostraConta->count() > 0) return;
  m_bancoAgenciaContas = chave;
  PCarregaLista(m_mostraConta,
                chave.isEmpty() ? QString()
                                : QStringLiteral("SELECT CONTA FROM CONTAS WHERE CODBANCO = :P1 AND CODAGEN = :P2 "
                                                 "ORDER BY CONTA"),
                {FZeroEsquerda(b, 4), FZeroEsquerda(a, 5)});
  // As with the agencies, the typed account selects the item again after the reload.
  const QString conta = m_conta->text().trimmed();
  m_mostraConta->setKeyValue(conta.isEmpty() ? QVariant() : QVariant(conta));
}

// ------------------------------------------------------------------ helpers

double TCadCdPra::FNumero(const QLineEdit* e)
{
  QString t = e->text().trimmed();
  t.replace(u',', u'.');
  return t.isEmpty() ? 0 : t.toDouble();
}

// -1 when no radio of the group is marked; the callers rely on that value.
int TCadCdPra::FMarcado(const QButtonGroup* g) { return g->checkedId(); }

void TCadCdPra::PMarca(QButtonGroup* g, int id)
{
  // An id with no button, such as -1, means "none marked".
  if (QAbstractButton* b = g->button(id)) {
    b->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // the clearing and restored at once.
  g->setExclusive(false);
  for (QAbstractButton* b : g->buttons()) b->setChecked(false);
  g->setExclusive(true);
}

// n is the term number from 1 to 12 as the columns are named; the arrays start at 0.
double TCadCdPra::prazo(int n) const { return FNumero(m_prazo[n - 1]); }
double TCadCdPra::percentual(int n) const { return FNumero(m_percent[n - 1]); }

bool TCadCdPra::FIntegracaoHabilitada() const
{
  if (TSessao::get()->getCodigoModulo() == u"RNF") return false;
  TConexaoBanco* cn = tabela()->conexao();
  // The column is looked for first because selecting one that does not exist would raise an error.
  // Without the column, without a row, or with a value other than "S", the integration stays off.
  if (!TFuncoesBD::FExisteCampo(cn, QStringLiteral("PARACAD"), QStringLiteral("HABILITACAMPOSINTEGCONDPAG")))
    return false;
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT FIRST 1 HABILITACAMPOSINTEGCONDPAG FROM PARACAD"));
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsString().trimmed() == u"S";
}

bool TCadCdPra::FVerificaPrazoVazio() const
{
  // Negative terms are refused elsewhere before this is asked, so a sum of zero means that none of
  // the twelve is filled. A fixed due day also counts as a definition.
  double soma = 0;
  for (int i = 1; i <= 12; ++i) soma += prazo(i);
  return soma == 0 && FNumero(m_numDiaVencer) == 0;
}

// ------------------------------------------------------------------ states

void TCadCdPra::HabilitaOpcao()
{
  // The search grid leaves Sair disabled; the idle state gives it back.
  BtSair()->setEnabled(true);
  // The base sets the buttons by access level, so the manager's exception has to come after it or
  // it would be overwritten.
  TFrmCadastro::HabilitaOpcao();
  // A manager includes, alters and lists whatever the level short of none.
  if (FNivelAcessoTela() == u"1") {
    const TCadusua* u = TSessao::get()->getUsuarioLogado();
    // The user is tested for null before the query, so without a logged user the base's decision
    // stands.
    if (u && FUsuarioGerente(tabela()->conexao(), u->GetUsuario()))
      for (QPushButton* b : {BtInc(), BtAlt(), BtLista()}) b->setEnabled(true);
  }
  m_lbDiasCompensacao->hide();
}

void TCadCdPra::PExecutaOpcao()
{
  // Dropped before the base starts the operation, so that the lock of the previous term does not
  // carry over; PCamposEnabled works it out again.
  m_emUso = false;
  TFrmCadastro::PExecutaOpcao();
  if (Opcao() == u"I") {
    // The base prepares the fields without knowing about the integration pages, so the page of the
    // marked type is shown here.
    PMostraIntegracao();
    TMessageUtil::PFoco(m_codPrazo);
  }
}

void TCadCdPra::PCamposEnabled()
{
  // The base opens the fields first and the rest of this method closes some of them again; in the
  // reverse order the locks would be lost.
  TFrmCadastro::PCamposEnabled();
  m_outros->setEnabled(TSessao::get()->getCodigoModulo() != u"RNF");
  // Only an alteration asks the database, since && stops before the query for other options. The
  // flag is kept because rgCondicaoClick and NumDiaVencerSaida need it later.
  m_emUso = Opcao() == u"A" && m_bo->FPrazoEmUso(tabela()->texto(kCodPrazo).trimmed());
  // Must come before the lock below, as it can open the twelve terms again.
  PHabilitaPrazos();
  if (m_emUso) {
    // The plan of a term in use stays as it is.
    for (int i = 0; i < 12; ++i) {
      m_prazo[i]->setEnabled(false);
      m_percent[i]->setEnabled(false);
    }
    m_numDiaVencer->setEnabled(false);
    m_carencia->setEnabled(false);
    if (!RegistroSelecionado()) m_rgCondicao->setEnabled(false);
  } else if (FNumero(m_numDiaVencer) != 0) {
    // A term stored with a fixed due day has no list of terms, so the twelve pairs are emptied and
    // closed.
    PLimpaPlano();
  }
  PMostraIntegracao();
}

void TCadCdPra::PHabilitaPrazos()
{
  // "Parcelas" opens the count and interval and closes the terms. "Prazos" opens the terms, unless
  // a fixed day is set: with day 10 both plans are closed. No mark at all is treated like
  // "Prazos".
  const bool parcelas = FMarcado(m_condicao) == 1;
  const bool prazos = !parcelas && FNumero(m_numDiaVencer) <= 0;
  for (int i = 0; i < 12; ++i) {
    m_prazo[i]->setEnabled(prazos);
    m_percent[i]->setEnabled(prazos);
  }
  m_numParcelas->setEnabled(parcelas);
  m_interParcelas->setEnabled(parcelas);
  // The count is what tells the two conditions apart in the row: PMostraDados marks "Parcelas"
  // from 1 upward, so a count left behind would reopen the term under the wrong condition.
  if (!parcelas) m_numParcelas->setText(QStringLiteral("0"));
}

void TCadCdPra::PLimpaPlano()
{
  // Emptied as well as disabled, because the totals and the empty-plan check read the text of
  // these fields.
  for (int i = 0; i < 12; ++i) {
    m_prazo[i]->clear();
    m_percent[i]->clear();
    m_prazo[i]->setEnabled(false);
    m_percent[i]->setEnabled(false);
  }
}

void TCadCdPra::PMostraIntegracao()
{
  if (!FIntegracaoHabilitada()) {
    m_gbIntegracao->hide();
    return;
  }
  m_gbIntegracao->show();
  // 0 shows the bank page, 1 the cash page, 2 and 3 the compensation days; -1 shows none of them.
  const int tipo = FMarcado(m_tipoIntegracao);
  const bool receber = tipo == 2 || tipo == 3;
  // The days belong to the two receivable types, so changing to bank or cash discards what was
  // typed.
  if (!receber) m_diasCompensacao->clear();
  m_diasCompensacao->setVisible(receber);
  m_lbDiasCompensacao->setVisible(receber);
  m_pgBancos->setVisible(tipo == 0);
  m_pgCaixa->setVisible(tipo == 1);
}

void TCadCdPra::PLayoutModulo()
{
  const QString modulo = TSessao::get()->getCodigoModulo();
  const bool rnf = modulo == u"RNF";
  // This shows the whole group outside "RNF", including the due day, the grace days and the cheque
  // box. The conditions further down then hide those again where they do not apply, so they must
  // stay after this loop.
  for (QWidget* w : m_camposModulo) w->setVisible(!rnf);
  for (QWidget* w : std::initializer_list<QWidget*>{m_percPerda, m_percAutorizado, m_lbPercPerda, m_lbPercAutorizado})
    w->setVisible(modulo == u"VD2");
  // The fixed day and the grace days only where the database keeps them.
  const bool vencer = !rnf && m_temVencerDia;
  m_numDiaVencer->setVisible(vencer);
  m_lbNumDiaVencer->setVisible(vencer);
  // Grace days need both columns: without a fixed due day on screen they are hidden even if
  // CARENCIA exists.
  m_carencia->setVisible(vencer && m_temCarencia);
  m_lbCarencia->setVisible(vencer && m_temCarencia);
  const bool integracao = FIntegracaoHabilitada();
  m_geraLancCH->setVisible(!rnf && integracao);
  if (!integracao) m_gbIntegracao->hide();
}

void TCadCdPra::PCamposVisiveis()
{
  // The base works on visibility without regard to module or database, so both layouts are applied
  // again after it.
  TFrmCadastro::PCamposVisiveis();
  PLayoutModulo();
  PMostraIntegracao();
}

void TCadCdPra::rgCondicaoClick()
{
  const bool parcelas = FMarcado(m_condicao) == 1;
  // PHabilitaPrazos is avoided for a term in use, because choosing "Prazos" would open the locked
  // terms. Only the instalment fields follow the click here.
  if (m_emUso) {
    m_numParcelas->setEnabled(parcelas);
    m_interParcelas->setEnabled(parcelas);
    if (!parcelas) m_numParcelas->setText(QStringLiteral("0"));
  } else {
    PHabilitaPrazos();
  }
  // Runs on each click on the condition, so an interval typed earlier is replaced: 30 for
  // "Parcelas", 0 for "Prazos".
  m_interParcelas->setText(parcelas ? QStringLiteral("30") : QStringLiteral("0"));
}

void TCadCdPra::NumDiaVencerSaida()
{
  // A locked day cannot have been changed by the user, so leaving it must not clear the plan.
  if (!m_numDiaVencer->isEnabled()) return;
  // The fixed day and the list of terms exclude each other, and the day wins. A term in use does
  // not get its terms opened from here.
  if (FNumero(m_numDiaVencer) > 0) PLimpaPlano();
  else if (Opcao() != u"I" && !m_emUso) PHabilitaPrazos();
}

// The box mirrors the sale type "Convênio", whose id is 1. Its own click also ends here, so
// ticking it alone is undone until that radio is marked.
void TCadCdPra::TipoVendaClick() { m_utilizaConvenio->setChecked(FMarcado(m_tipoVenda) == 1); }

void TCadCdPra::PCamposLimpa()
{
  TFrmCadastro::PCamposLimpa();
  // Reaches the boxes by type, so a check box added to the window is cleared without being named
  // here.
  for (QCheckBox* c : findChildren<QCheckBox*>()) c->setChecked(false);
  PMarca(m_condicao, -1);
  PMarca(m_tipoVenda, -1);
  // Forgets the old sale type, which would otherwise be stored into the next term handled.
  m_tipoVendaAntigo = -1;
  m_diasCompensacao->clear();
}

void TCadCdPra::PMostraDados()
{
  TFrmCadastro::PMostraDados();
  TTabelaCadastro* t = tabela();
  // Shortcuts for reading the current row: num gives 0 where the value cannot be converted, txt
  // drops the padding around the text.
  const auto num = [t](const char* c) { return t->valor(QString::fromLatin1(c)).toDouble(); };
  const auto txt = [t](const char* c) { return t->texto(QString::fromLatin1(c)).trimmed(); };
  m_codPrazo->setText(txt("CODPRAZO"));
  m_descPriVenc->setText(txt("DESCPRIVENC"));
  const int parcelas = int(num("NUMPARCELAS"));
  // The condition has no column of its own here: a count of 1 or more means instalments, 0 means
  // terms.
  PMarca(m_condicao, parcelas >= 1 ? 1 : 0);
  // Written with QString::number and not formata, so that zero shows as "0"; PHabilitaPrazos
  // writes the same text when it resets the count.
  m_numParcelas->setText(QString::number(parcelas));
  m_interParcelas->setText(QString::number(int(num("INTERVALODIASPARCELAS"))));
  for (int i = 0; i < 12; ++i) {
    m_prazo[i]->setText(formata(t->valor(QStringLiteral("PRAZO%1").arg(i + 1)).toDouble(), 0));
    m_percent[i]->setText(formata(t->valor(QStringLiteral("PERCENT%1").arg(i + 1)).toDouble(), 2));
  }
  m_numDiaVencer->setText(m_temVencerDia ? formata(num("VENCERNODIA"), 0) : QString());
  m_carencia->setText(m_temCarencia ? formata(num("CARENCIA"), 0) : QString());
  m_aumentoPreco1->setText(formata(num("AUMENTOPRECO1"), 2));
  m_percAutorizado->setText(formata(num("PERCAUTORIZADO"), 2));
  m_percPerda->setText(formata(num("PERCPERDA"), 2));
  m_txEmissaoBoleto->setText(formata(num("TXEMISSAOBOLETO"), 2));
  m_codForma->setText(txt("CODFORMA"));
  m_desativado->setChecked(txt("DESATIVADO") == u"S");
  m_geraLancCH->setChecked(txt("GERALANCCH") == u"S");
  m_mudaPrazoMedio->setChecked(txt("MUDAPRAZOMEDIO") == u"S");
  m_formaApenasReceber->setChecked(txt("FORMAPGTOAPENASRECEBER") == u"S");
  m_gerarCxaTotal->setChecked(txt("GERARCXATOTAL") == u"S");
  m_utilizaLC->setChecked(txt("LIBCREDITO") == u"S");
  m_outros->setChecked(int(num("FORMAPGTOOUTROS")) == 1);
  // Sale types 3 to 5 show; the older 0 to 2 are kept for the row.
  m_tipoVendaAntigo = -1;
  const QVariant tv = t->valor(QStringLiteral("TIPOVENDA"));
  // Stored 3, 4 and 5 become ids 0, 1 and 2. A stored 1 gives -2, for which there is no button, so
  // PMarca clears the group and the next line keeps the 1 for FValoresCampos.
  PMarca(m_tipoVenda, tv.isNull() ? -1 : tv.toInt() - 3);
  if (!tv.isNull() && tv.toInt() >= 0 && tv.toInt() <= 2) m_tipoVendaAntigo = tv.toInt();
  // The column counts from 1: 1 is banks (id 0), 4 is the single-instalment receivable (id 3), and
  // 0 gives -1, none marked.
  PMarca(m_tipoIntegracao, int(num("TIPOINTEGRACAO")) - 1);
  m_diasCompensacao->setText(formata(num("DIASCOMPENSACAO"), 0));
  m_contaCxa->setText(txt("CONTACX"));
  // Bank, agency, account, in this order: each setText fires textChanged and reloads the list
  // below it, so the agency finds its bank's list and the account its agency's.
  m_codBanco->setText(txt("CODBANCO"));
  m_codAgen->setText(txt("CODAGEN"));
  m_conta->setText(txt("CONTA"));
  // The agreement flag outranks TIPOVENDA when the two differ, and the box is then set from the
  // radio so that both show the same.
  if (txt("UTILIZACONVENIO") == u"S") PMarca(m_tipoVenda, 1);
  m_utilizaConvenio->setChecked(FMarcado(m_tipoVenda) == 1);
  // Last, because it reads the integration type marked above and clears the days when that type is
  // not a receivable.
  PMostraIntegracao();
}

// ------------------------------------------------------------------ checks

bool TCadCdPra::FRecusa(const QString& mensagem, QWidget* foco)
{
  // The result is false in every case, so a check can show its message, move the focus and refuse
  // in a single return. The focus moves after the message has been closed.
  TMessageUtil::FAlerta(mensagem);
  TMessageUtil::PFoco(foco);
  return false;
}

bool TCadCdPra::FNaoNegativo(QLineEdit* e, const QString& rotulo)
{
  // A disabled or hidden field passes, since the user could not correct it. isVisibleTo asks
  // whether the field would show along with this window, so the answer does not depend on the
  // window itself being on screen.
  if (!e->isEnabled() || !e->isVisibleTo(this) || FNumero(e) >= 0) return true;
  return FRecusa(rotulo + QStringLiteral(" não pode ser menor que zero."), e);
}

bool TCadCdPra::FMaximo31(QLineEdit* e, const QString& rotulo)
{
  // 31 itself is accepted, and skipped fields pass for the same reason as in FNaoNegativo.
  if (!e->isEnabled() || !e->isVisibleTo(this) || FNumero(e) <= 31) return true;
  return FRecusa(rotulo + QStringLiteral(" não pode ser maior que 31."), e);
}

bool TCadCdPra::FValidaNumParcelas()
{
  // Under "Prazos" the count is disabled and holds 0, which the range below would refuse.
  if (!m_numParcelas->isEnabled() || !m_gbParcelas->isVisibleTo(this)) return true;
  if (!FNaoNegativo(m_numParcelas, QStringLiteral("Número de parcelas"))) return false;
  const double n = FNumero(m_numParcelas);
  // Both ends are accepted: 1 and 120 pass, 0 and 121 do not. A negative count has already been
  // refused with its own message.
  if (n >= 1 && n <= 120) return true;
  return FRecusa(QStringLiteral("Número de parcelas não pode ser menor que 1 ou maior que 120."), m_numParcelas);
}

bool TCadCdPra::FValidaIntervalo()
{
  if (!m_interParcelas->isEnabled() || !m_gbParcelas->isVisibleTo(this)) return true;
  // Accepts 1 to 90 days; the 30 that rgCondicaoClick suggests passes without being touched.
  const double n = FNumero(m_interParcelas);
  const QString inicio = QStringLiteral("Intervalo para o parcelamento não pode ser ");
  if (n < 1) return FRecusa(inicio + QStringLiteral("menor que 1 dia."), m_interParcelas);
  if (n > 90) return FRecusa(inicio + QStringLiteral("maior que 90 dias."), m_interParcelas);
  return true;
}

bool TCadCdPra::FValidaPrazoN(int n)
{
  QLineEdit* e = m_prazo[n - 1];
  if (!e->isEnabled()) return true;
  // The rule receives all twelve terms along with n, since a term is judged together with the
  // others. The percentages are not needed.
  double prazos[12];
  for (int i = 0; i < 12; ++i) prazos[i] = prazo(i + 1);
  const TRecusaPrazo r = TPrazoPagamentoBO::FValidaPrazo(prazos, n);
  if (r.ok()) return true;
  // A term that is cleared takes its percentage with it, so that no percentage is left without a
  // term.
  if (r.limpa) {
    e->clear();
    m_percent[n - 1]->clear();
  }
  return FRecusa(r.mensagem, r.focoPrazo1 ? m_prazo[0] : e);
}

bool TCadCdPra::FValidaPercentualN(int n)
{
  QLineEdit* e = m_percent[n - 1];
  if (!e->isEnabled()) return true;
  // The terms go along with the percentages because the rule looks at both; hence FValidaTudo
  // checks the terms first.
  double prazos[12], percentuais[12];
  for (int i = 0; i < 12; ++i) {
    prazos[i] = prazo(i + 1);
    percentuais[i] = percentual(i + 1);
  }
  const TRecusaPrazo r = TPrazoPagamentoBO::FValidaPercentual(prazos, percentuais, n);
  if (r.ok()) return true;
  // Here the term is kept and only its percentage is cleared.
  if (r.limpa) e->clear();
  return FRecusa(r.mensagem, r.focoPrazo1 ? m_prazo[0] : e);
}

bool TCadCdPra::FValidaForma()
{
  if (!m_codForma->isEnabled()) return true;
  QString codigo = m_codForma->text();
  const bool achou = m_bo->FExisteForma(codigo);
  // The check works on a local copy of the code, which is written back before the result is looked
  // at, so the field shows the code as it was checked.
  m_codForma->setText(codigo);
  if (achou) return true;
  m_codForma->clear();
  return FRecusa(QStringLiteral("Código não cadastrado"), m_codForma);
}

bool TCadCdPra::FValidaContaCxa()
{
  // The cash account matters only while its page is shown; with another integration type the field
  // is hidden and passes.
  if (!m_contaCxa->isEnabled() || !m_contaCxa->isVisibleTo(this)) return true;
  if (m_bo->FExisteContaCaixa(m_contaCxa->text())) return true;
  m_contaCxa->clear();
  return FRecusa(QStringLiteral("Conta Caixa Não Cadastrada ou Inválida!"), m_contaCxa);
}

bool TCadCdPra::FValidaBanco()
{
  // Passes when the bank page is hidden, so the agency and account checks can call this without
  // looking at the integration type.
  if (!m_codBanco->isEnabled() || !m_codBanco->isVisibleTo(this)) return true;
  QString codigo = m_codBanco->text();
  const bool achou = m_bo->FExisteBanco(codigo);
  m_codBanco->setText(codigo);
  if (achou) return true;
  m_codBanco->clear();
  return FRecusa(QStringLiteral("Banco Inválido !"), m_codBanco);
}

bool TCadCdPra::FValidaAgencia()
{
  // An agency is optional: an empty one passes without the bank being examined.
  if (!m_codAgen->isEnabled() || !m_codAgen->isVisibleTo(this) || m_codAgen->text().trimmed().isEmpty()) return true;
  // An agency code has meaning only within its bank, so a wrong bank is reported first and the
  // agency is not looked up.
  if (!FValidaBanco()) return false;
  QString codigo = m_codAgen->text();
  const bool achou = m_bo->FExisteAgencia(m_codBanco->text(), codigo);
  m_codAgen->setText(codigo);
  if (achou) return true;
  m_codAgen->clear();
  return FRecusa(QStringLiteral("Agência Inválida !"), m_codAgen);
}

bool TCadCdPra::FValidaConta()
{
  if (!m_conta->isEnabled() || !m_conta->isVisibleTo(this) || m_conta->text().trimmed().isEmpty()) return true;
  // Goes from the outside in, bank, agency, account, so the message names the first level that is
  // wrong.
  if (!FValidaBanco() || !FValidaAgencia()) return false;
  const TFiliais* filial = TSessao::get()->getFilialLogada();
  // The object of business rules answers with the reason as text, where empty means accepted.
  // Without a logged branch it receives an empty branch code.
  const QString motivo =
    m_bo->FValidaConta(m_codBanco->text(), m_codAgen->text(), m_conta->text(), filial ? filial->GetCodempresa() : QString());
  if (motivo.isEmpty()) return true;
  m_conta->clear();
  return FRecusa(motivo, m_conta);
}

bool TCadCdPra::FValidaDesativacao()
{
  const QString codigo = FChaveDigitada();
  // The question goes to the database only when the term is being saved as deactivated and has a
  // code.
  if (!m_desativado->isChecked() || codigo.isEmpty()) return true;
  const QString motivo = m_bo->FMotivoNaoDesativa(codigo);
  if (motivo.isEmpty()) return true;
  return FRecusa(motivo, m_desativado);
}

bool TCadCdPra::FValidaTudo()
{
  // The checks stop at the first refusal, so the user gets one message and the focus stays on the
  // field it names.
  if (!FValidaChave() || !FValidaDescricao() || !FValidaNumParcelas() || !FValidaIntervalo()) return false;
  // Term 1 and percentage 1 are in this list because the two loops further down begin at 2.
  const QList<QPair<QLineEdit*, QString>> naoNegativos = {
    {m_diasCompensacao, QStringLiteral("Dias p/ Compensação")}, {m_percent[0], QStringLiteral("Percentual 1")},
    {m_prazo[0], QStringLiteral("Prazo 1")},                     {m_percAutorizado, QStringLiteral("Autoriz(%)")},
    {m_percPerda, QStringLiteral("Perda(%)")},                   {m_aumentoPreco1, QStringLiteral("Encargos(%)")},
    {m_txEmissaoBoleto, QStringLiteral("R$ Emis Boleto")}};
  for (const auto& [e, rotulo] : naoNegativos)
    if (!FNaoNegativo(e, rotulo)) return false;
  const QString vencer = QStringLiteral("\"Vencer Dia\"");
  if (!FNaoNegativo(m_numDiaVencer, vencer) || !FMaximo31(m_numDiaVencer, vencer)) return false;
  if (!FNaoNegativo(m_carencia, QStringLiteral("Carência")) || !FMaximo31(m_carencia, QStringLiteral("Carência")))
    return false;
  // Terms before percentages: a term that is refused may clear its percentage, which must happen
  // before the percentages are judged.
  for (int n = 2; n <= 12; ++n)
    if (!FValidaPrazoN(n)) return false;
  for (int n = 2; n <= 12; ++n)
    if (!FValidaPercentualN(n)) return false;
  if (!FValidaDesativacao()) return false;
  // The lookups also run here: a code typed and left with the mouse is
  // checked before it is stored.
  if (!FValidaForma() || !FValidaContaCxa() || !FValidaBanco() || !FValidaAgencia() || !FValidaConta()) return false;

  double percentuais[12];
  // A disabled percentage counts as zero, so closed fields do not weigh on the total whatever text
  // they hold.
  for (int i = 0; i < 12; ++i) percentuais[i] = m_percent[i]->isEnabled() ? percentual(i + 1) : 0;
  if (!TPrazoPagamentoBO::FTotalValido(percentuais)) return FRecusa(msgprazo::kTotal, m_percent[0]);
  // Reached with no terms, no fixed day and no instalments. A count of 3 or a due day of 10 is
  // enough to skip the question. It is a warning and not a refusal: a yes lets the term be saved
  // with an empty plan.
  if (FVerificaPrazoVazio() && FNumero(m_numParcelas) == 0) {
    const QString pergunta = QStringLiteral(
      "O prazo de pagamento que está sendo gravado não possui prazos definidos; por esse motivo, \n se for gerado um "
      "contas a receber, este terá o mesmo tratamento que o prazo '000-A Vista'.\n Deseja gravar o prazo de pagamento "
      "sem nenhum prazo? ");
    if (!TMessageUtil::FConfirmacao(pergunta)) {
      // Puts the user on the first field of the plan that matches the marked condition.
      TMessageUtil::PFoco(FMarcado(m_condicao) == 1 ? m_numParcelas : m_prazo[0]);
      return false;
    }
  }
  return true;
}

// ------------------------------------------------------------------ storing

QVariantMap TCadCdPra::FValoresCampos()
{
  const bool inclusao = Opcao() == u"I";
  QVariantMap r;
  // The key comes from what was typed and not from the current row, which during an inclusion is
  // not the new term.
  r.insert(kCodPrazo, FChaveDigitada());
  r.insert(QStringLiteral("DESCRICAO"), m_descricao->text().trimmed());
  // The column keeps the first eight characters of the description.
  const QString priVenc = m_descPriVenc->text().trimmed().left(8);
  // An empty text is stored as null, not as an empty string; the payment form below follows the
  // same rule.
  r.insert(QStringLiteral("DESCPRIVENC"), priVenc.isEmpty() ? QVariant() : QVariant(priVenc));
  const bool parcelas = FMarcado(m_condicao) == 1;
  // Left out of the map when the column does not exist, since naming it in the statement would
  // make the whole save fail. The fixed day and the grace days are treated alike.
  if (m_temNumParcelas) r.insert(QStringLiteral("NUMPARCELAS"), int(FNumero(m_numParcelas)));
  r.insert(QStringLiteral("INTERVALODIASPARCELAS"), parcelas ? int(FNumero(m_interParcelas)) : 0);
  const int dia = m_temVencerDia ? int(FNumero(m_numDiaVencer)) : 0;
  for (int i = 0; i < 12; ++i) {
    // A fixed day stores zeros for the twelve pairs even if their fields still hold text.
    // Otherwise the terms are rounded to whole days and the percentages to two decimals: 33.333
    // becomes 3333 and is stored as 33.33.
    r.insert(QStringLiteral("PRAZO%1").arg(i + 1), dia != 0 ? 0.0 : double(qRound(prazo(i + 1))));
    r.insert(QStringLiteral("PERCENT%1").arg(i + 1), dia != 0 ? 0.0 : qRound64(percentual(i + 1) * 100) / 100.0);
  }
  if (m_temVencerDia) r.insert(QStringLiteral("VENCERNODIA"), dia);
  const QString forma = m_codForma->text().trimmed();
  r.insert(QStringLiteral("CODFORMA"), forma.isEmpty() ? QVariant() : QVariant(forma));
  r.insert(QStringLiteral("AUMENTOPRECO1"), FNumero(m_aumentoPreco1));
  r.insert(QStringLiteral("PERCAUTORIZADO"), FNumero(m_percAutorizado));
  r.insert(QStringLiteral("PERCPERDA"), FNumero(m_percPerda));
  r.insert(QStringLiteral("TXEMISSAOBOLETO"), FNumero(m_txEmissaoBoleto));
  if (m_temCarencia) r.insert(QStringLiteral("CARENCIA"), int(FNumero(m_carencia)));
  r.insert(QStringLiteral("DESATIVADO"), sn(m_desativado));
  r.insert(QStringLiteral("GERALANCCH"), sn(m_geraLancCH));
  r.insert(QStringLiteral("MUDAPRAZOMEDIO"), sn(m_mudaPrazoMedio));
  r.insert(QStringLiteral("UTILIZACONVENIO"), sn(m_utilizaConvenio));
  r.insert(QStringLiteral("FORMAPGTOAPENASRECEBER"), sn(m_formaApenasReceber));
  r.insert(QStringLiteral("GERARCXATOTAL"), sn(m_gerarCxaTotal));
  r.insert(QStringLiteral("LIBCREDITO"), sn(m_utilizaLC));
  r.insert(QStringLiteral("FORMAPGTOOUTROS"), m_outros->isChecked() ? 1 : 0);
  const int tipoVenda = FMarcado(m_tipoVenda);
  // The reverse of PMostraDados: ids 0 to 2 are stored as 3 to 5, so "Convênio" gives 4.
  int tv = tipoVenda + 3;
  // With no radio marked, a new term gets 2, while an altered one keeps the older type from 0 to 2
  // that its row had, which the screen cannot show.
  if (tipoVenda < 0) tv = inclusao ? 2 : m_tipoVendaAntigo;
  r.insert(QStringLiteral("TIPOVENDA"), tv);
  const int tipo = FMarcado(m_tipoIntegracao);
  // No mark is -1 and is stored as 0, which PMostraDados turns back into no mark.
  r.insert(QStringLiteral("TIPOINTEGRACAO"), tipo + 1);
  r.insert(QStringLiteral("DIASCOMPENSACAO"), tipo == 2 || tipo == 3 ? int(FNumero(m_diasCompensacao)) : 0);
  // Yields the field's text only under the integration type it belongs to, otherwise null. A term
  // changed from bank to cash thus loses its bank, agency and account in the row, even though the
  // hidden fields still hold them.
  const auto seTipo = [tipo](int esperado, const QLineEdit* e) {
    const QString t = e->text().trimmed();
    return tipo == esperado && !t.isEmpty() ? QVariant(t) : QVariant();
  };
  r.insert(QStringLiteral("CONTACX"), seTipo(1, m_contaCxa));
  r.insert(QStringLiteral("CODBANCO"), seTipo(0, m_codBanco));
  r.insert(QStringLiteral("CODAGEN"), seTipo(0, m_codAgen));
  r.insert(QStringLiteral("CONTA"), seTipo(0, m_conta));
  return r;
}

void TCadCdPra::PGravaAuditoria(const QString& acao)
{
  // The integration row, while the row is current (before a deletion): all
  // five slots and the overflow, since a term has some sixty columns.
  if (IntegracaoAtiva) {
    // The row is read again by its key, so the integration receives the stored columns and not the
    // contents of the screen.
    std::unique_ptr<TConsulta> linha = FLinhaAtual(tabela()->chaveAtual());
    TConsulta insercao(tabela()->conexao());
    insercao.setSQL(kSqlIntegracaoCondPag);
    PGravaMvIntegQuery(QStringLiteral("CondPag"), FChaveIntegracao(), acao, *linha, QStringLiteral("CondPag"),
                       insercao);
  }
  // Saves leave one audit row naming the cash switch; deletions leave none.
  if (acao == u"E") return;
  TMovlog m;
  m.SetNometab(QStringLiteral("CONDPAG"));
  m.SetChave(QStringLiteral("GerarCxaTotal ") + FChaveDigitada());
  // The row records the switch as set: an alteration is logged as an inclusion too.
  m.SetAcao(TLogBO::FAcao(TLogBO::alInclusao));
  // The switch is taken from the table and not from the check box, so the table must already stand
  // on the saved row when this runs.
  m.SetObservacao(QStringLiteral("GerarCxaTotal = ") + tabela()->texto(QStringLiteral("GERARCXATOTAL")).trimmed());
  m.SetUsuario(TSessao::get()->getUsuarioLogado()->GetUsuario());
  m.SetData(QDateTime::currentDateTime());
  m.SetHora(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
  m.SetSistema(TSessao::get()->getCodigoModulo());
  TMovlogDao(tabela()->conexao()).inserir(m);
}

// ------------------------------------------------------------------ list

void TCadCdPra::PGeraImpressao()
{
  // Branch and title come from the common list; the user goes on the right.
  const TCadusua* u = TSessao::get()->getUsuarioLogado();
  // Set before the base builds the report, which would otherwise go out without it. With no logged
  // user only the label is printed.
  motorLista()->HeaderData.Right2 = QStringLiteral("Usuário: ") + (u ? u->GetUsuario() : QString());
  TFrmCadastro::PGeraImpressao();
}

// ------------------------------------------------------------------ search grid

void TCadCdPra::POpNaoVisiveis()
{
  // After the base has changed the buttons, they are shown again but disabled, so the row of
  // buttons keeps its place while the grid is open. HabilitaOpcao later brings Sair back.
  TFrmCadastro::POpNaoVisiveis();
  for (QPushButton* b : {BtInc(), BtAlt(), BtExc(), BtCons(), BtPesq(), BtLista(), BtSair(), BtOk(), BtCancelar()}) {
    b->setEnabled(false);
    b->show();
  }
}

// ------------------------------------------------------------------ deletion

QString TCadCdPra::FMotivoEmUso()
{
  // The first reason that applies is returned, so use in other records outranks the customers, the
  // reserved code 000 and the cards. Empty text means that nothing stands in the way. The full
  // stop is added when the term came from the grid.
  const QString codigo = tabela()->texto(kCodPrazo).trimmed();
  if (m_bo->FPrazoEmUso(codigo)) return msgprazo::kEmUso + (RegistroSelecionado() ? QStringLiteral(".") : QString());
  if (m_bo->FPrazoComClientes(codigo)) return msgprazo::kComClientes;
  if (codigo == u"000") return RegistroSelecionado() ? msgprazo::kAVista : msgprazo::kAVistaDigitado;
  if (m_bo->FPrazoComCartao(codigo)) return msgprazo::kComCartao;
  return {};
}

void TCadCdPra::PExclui(bool daGrade)
{
  if (!daGrade && !tabela()->IsEmpty()) {
    // A term in use or with customers: refused, and the window goes back to idle.
    const QString codigo = tabela()->texto(kCodPrazo).trimmed();
    // These are the first two tests of FMotivoEmUso, so the text fetched below is the one for the
    // case found here. The remaining reasons do not return the window to idle from this place.
    if (m_bo->FPrazoEmUso(codigo) || m_bo->FPrazoComClientes(codigo)) {
      TMessageUtil::FAlerta(FMotivoEmUso());
      BtCancelarClick();
      return;
    }
  }
  TFrmCadastro::PExclui(daGrade);
}

bool TCadCdPra::FTeclaEnter()
{
  // Taken before the base acts, since its handling of Enter may move the focus and the widget
  // being left would no longer be known.
  QWidget* deixado = focusWidget();
  if (!TFrmCadastro::FTeclaEnter()) return false;
  QWidget* novo = focusWidget();
  // The check of the payment form is registered on the code field, so leaving its list with Enter
  // has to call it separately.
  if (deixado == m_mostraForma && m_codForma->isEnabled()) FValidaForma();
  const std::pair<TComboLookup*, QLineEdit*> listas[] = {{m_mostraForma, m_codForma},
                                                         {m_mostraBanco, m_codBanco},
                                                         {m_mostraAgencia, m_codAgen},
                                                         {m_mostraConta, m_conta},
                                                         {m_mostraCx, m_contaCxa}};
  // Entering a list whose code is still empty opens it at the first item. The test against the
  // widget just left keeps the list from popping up again when the focus has not moved.
  for (const auto& [lista, codigo] : listas)
    if (novo == lista && novo != deixado && codigo->text().trimmed().isEmpty() && lista->count() > 0) {
      // setCurrentIndex does not emit activated, so the code field stays empty until the user
      // picks an item from the popup.
      lista->setCurrentIndex(0);
      lista->showPopup();
    }
  return true;
}
