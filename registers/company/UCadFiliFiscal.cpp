// The branch register's fiscal side: the tax regime, the fiscal defaults,
// the ISS settings, the referenced process of register C111, the accounting
// mask, periods and treasury account, the special-regime page, and what they
// add to Ok's checks and to the save.
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "registers/company/UAbaRegimeEspecial.h"
#include "registers/company/UCadFili.h"
#include "registers/company/UCadastroFilialBO.h"
#include "registers/fiscal/UFrmProcessoReferenciado.h"
#include "registers/fiscal/UParceiroTributario.h"
#include "registers/fiscal/UProcessoreferenciado.h"
#include "registers/master/UTabelaCadastro.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>

using namespace filialfiscal;

// ------------------------------------------------------------------ fiscal and accounting controls

// The controls of the fiscal and accounting settings, owned by the window.
class TControlesFiscaisFilial : public QObject {
public:
  // The parent passed in deletes this holder with the window. The widgets it points to were
  // created under their own pages and groups, so they are freed by Qt's parent chain; the pointers
  // here are borrowed and must not be deleted from this class.
  explicit TControlesFiscaisFilial(QObject* pai) : QObject(pai) {}
  QGroupBox *regime = nullptr, *detalhe = nullptr, *forma = nullptr, *grupoSimples = nullptr, *grupoDctf = nullptr,
            *issDigital = nullptr, *grupoC111 = nullptr;
  // The button ids are the zero-based positions of the options, and checkedId() gives -1 while
  // nothing is picked. That -1 is a normal value here: it is handed on to FHabilitacaoRegime,
  // FMensagemRegime and FCodigoRegime.
  QButtonGroup *bgRegime = nullptr, *bgDetalhe = nullptr, *bgForma = nullptr;
  QCheckBox *sublimite = nullptr, *geraRetencao = nullptr, *transito = nullptr, *icmsDifal = nullptr;
  // The tax characteristic kept for the branch on screen (-1 none).
  int caracteristica = -1;
  QLineEdit *mascara = nullptr, *cst = nullptr, *csosn = nullptr, *dctfPis = nullptr, *dctfCofins = nullptr,
            *senhaIss = nullptr, *fraseIss = nullptr, *cei = nullptr, *numProcesso = nullptr, *ctaCtb = nullptr;
  // RecIni, RecFim, LancIni, LancFim, FiscalIni, FiscalFim.
  QLineEdit* periodos[6] = {};
  // These four combos keep their value in two ways. exigibilidade and incentivo are read by
  // position, the stored value being the index plus one; origem and processo carry their code or
  // record id as item data, so their position means nothing.
  QComboBox *exigibilidade = nullptr, *incentivo = nullptr, *origem = nullptr, *processo = nullptr;
  QLabel* contador = nullptr;
  QPushButton* cadProcesso = nullptr;
  // The lookups beside the DCTF codes and the treasury account.
  TComboLookup *mostraDctfPis = nullptr, *mostraDctfCofins = nullptr, *mostraCtaCtb = nullptr;
  // The tax characteristic of the outside tax-data partner (shown only when
  // the logged branch works with one).
  QGroupBox* grupoCaracteristica = nullptr;
  TComboLookup* opcoesTributarias = nullptr;
  // Shared by the click on the form of assessment and by PAvisoPresumidoTela at Ok: whichever
  // shows the notice first silences the other. Nothing sets it back to false, so it lasts as long
  // as these controls do.
  bool avisouPresumido = false;
  // True while PMostraFiscal fills the controls. The origin combo signals programmatic changes as
  // well as the user's, and without this flag its handler would clear the process number and read
  // the process list in the middle of the loading.
  bool mostrando = false;
};

namespace {

// The id of each button is its position in itens, and the rest of the code compares checkedId()
// with constants such as kRegimeNormal, so the order of the options is part of the contract. With
// nome "rgFormaApuracao" the second option is named "rgFormaApuracao1" and has id 1.
QButtonGroup* cff_Radios(QGroupBox* grupo, const char* nome, const QStringList& itens)
{
  grupo->setObjectName(QString::fromLatin1(nome));
  auto* l = new QHBoxLayout(grupo);
  auto* bg = new QButtonGroup(grupo);
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens[i], grupo);
    r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
    bg->addButton(r, i);
    l->addWidget(r);
  }
  return bg;
}

void cff_Seleciona(QButtonGroup* bg, int indice)
{
  // setChecked does not raise idClicked, so choosing an option here does not run PAplicaRegime; a
  // caller that needs the dependent groups updated has to call it.
  if (indice >= 0 && bg->button(indice)) {
    bg->button(indice)->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // the loop and put back afterwards. This branch serves -1 and also an index without a button: 5
  // in a group of two clears the choice.
  bg->setExclusive(false);
  for (QAbstractButton* b : bg->buttons()) b->setChecked(false);
  bg->setExclusive(true);
}

QLineEdit* cff_Edit(QWidget* pai, QGridLayout* g, const char* nome, const QString& rotulo, int maximo)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (maximo > 0) e->setMaxLength(maximo);
  // The row is read once, before anything is added, because the label itself makes the grid grow;
  // asking again would put the edit one row lower. Callers that set a third widget beside the edit
  // count on this and use rowCount() - 1 right after the call.
  const int linha = g->rowCount();
  g->addWidget(new QLabel(rotulo, pai), linha, 0);
  g->addWidget(e, linha, 1);
  return e;
}

// Digits only, as typed.
void cff_Digitos(QLineEdit* e)
{
  // textEdited comes only from the user's editing, not from setText, so the correction below does
  // not call itself again, and values loaded from the table are not filtered. Pasting "12a3"
  // leaves "123", with the cursor at the end.
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    QString d;
    for (QChar c : t)
      if (c.isDigit()) d += c;
    if (d != t) e->setText(d);
  });
}

// The codes become the item data of the origin combo, so position and code differ: index 1 is code
// 3 and index 2 is code 9. Codes 1 and 3 take the process from a list; 9 takes a typed number.
// Read currentData(), not currentIndex().
const int kCffOrigens[] = {1, 3, 9};

// What the process number refuses as typed: the symbols and accented letters
// of the special-characters notice, "|", and the XML-unsafe characters.
const QString kCffRecusadosProcesso = QStringLiteral("&;ØøÐÞþðÆßæ¼½¡¾£©¥®§ª¤²¦³«¹¬¯µº¶´·¨°±¸»¿×¢÷^;ºª`~"
                                                     "àáâãäåèéêëìíîïòóôõöùúûüçýÿñÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÝŸÑ€|");

void cff_FiltraProcesso(QLineEdit* e)
{
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    QString limpo;
    for (QChar c : t)
      if (!kCffRecusadosProcesso.contains(c) && !filialcadastro::FCaractereXmlDigitado(c)) limpo += c;
    if (limpo == t) return;
    // setText would leave the cursor at the end, so it is put back, less the characters removed.
    // Typing "&" after the 2 of "1234" gives "12&34" with the cursor at 3; one character goes, and
    // the cursor returns to 2. qMax keeps the position from going below zero.
    const int p = e->cursorPosition() - (t.size() - limpo.size());
    e->setText(limpo);
    e->setCursorPosition(qMax(0, p));
  });
}

// A lookup beside its code edit: the code typed chooses the item, an item
// picked writes the code.
TComboLookup* cff_Lookup(QWidget* pai, const char* nome, QLineEdit* codigo, int largura)
{
  auto* lista = new TComboLookup(pai);
  lista->setObjectName(QString::fromLatin1(nome));
  lista->setCodigo(codigo);
  QObject::connect(codigo, &QLineEdit::textChanged, lista, [lista, largura](const QString& t) {
    // When the lookup has the focus, the change of text came from an item picked in it, through
    // the activated handler below. Returning here keeps that pick from being chosen a second time
    // through the code.
    if (lista->hasFocus()) return;
    const QString chave = t.trimmed();
    // An empty code becomes a null key, which stands for no choice. With a width above zero the
    // code goes through FZeroEsquerda first, so that it can meet keys stored at full length; width
    // 0, used for the treasury account, looks up the code as typed.
    lista->setKeyValue(chave.isEmpty() ? QVariant() : QVariant(largura > 0 ? FZeroEsquerda(chave, largura) : chave));
  });
  QObject::connect(lista, qOverload<int>(&QComboBox::activated), codigo,
                   [codigo, lista] { codigo->setText(lista->KeyValue().toString()); });
  return lista;
}

// Fills a lookup from a query of key and description, keeping the code's choice.
void cff_CarregaLookup(TComboLookup* lista, TConexaoBanco* conexao, const QString& sql, const QString& tipo,
                       const QString& codigo, int largura)
{
  // Clearing also drops the chosen item, which is why the key is set again from the code edit at
  // the end. The query must select the key first and the description second, since the fields are
  // read by position.
  lista->clear();
  TConsulta q(conexao);
  q.setSQL(sql);
  // The parameter is bound only when a type is given: the DCTF query has :PTipo, the account query
  // does not.
  if (!tipo.isEmpty()) q.ParamByName(QStringLiteral("PTipo")).setAsString(tipo);
  q.Open();
  for (; !q.Eof(); q.Next())
    lista->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  const QString c = codigo.trimmed();
  lista->setKeyValue(c.isEmpty() ? QVariant() : QVariant(largura > 0 ? FZeroEsquerda(c, largura) : c));
}

// Hidden on purpose (not merely on a page that is not the current one).
bool cff_Oculto(const QWidget* w) { return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide); }

// The exigibility list: wide while dropped down, narrow again when closed.
class TCffComboLargo : public QComboBox {
public:
  static constexpr int kLarguraFechada = 142;
  static constexpr int kLarguraAberta = 300;
  explicit TCffComboLargo(QWidget* pai) : QComboBox(pai) { setFixedWidth(kLarguraFechada); }
  void showPopup() override
  {
    // The combo is widened before the base call because the list takes its width from the combo;
    // widening afterwards would open it at the narrow width. hidePopup works in the reverse order,
    // closing first and narrowing after.
    setFixedWidth(kLarguraAberta);
    QComboBox::showPopup();
  }
  void hidePopup() override
  {
    QComboBox::hidePopup();
    setFixedWidth(kLarguraFechada);
  }
};

QPushButton* cff_BotaoInfo(QWidget* pai, const char* nome)
{
  auto* b = new QPushButton(QStringLiteral("?"), pai);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

} // namespace

void TCadFili::PCriaAbasFiscais()
{
  // The tab control, its pages and their grid layouts must already exist, with these object names,
  // and so must m_bo and m_codCidade. The pages found by name and the layouts cast to QGridLayout
  // are used at once, so renaming a page or changing its layout type breaks this method.
  auto* pagina = m_abas->findChild<QWidget*>(QStringLiteral("TabSheet1"));
  // The regime page receives a function and not the code itself, so it gets the code on screen at
  // the moment it asks, even after the user moves to another branch.
  m_abaRegime = new TAbaRegimeEspecial(m_bo->conexao(), [this] { return FCodigoNaTela(); }, pagina);
  static_cast<QGridLayout*>(pagina->layout())->addWidget(m_abaRegime, 0, 0);

  auto* f = m_fiscal = new TControlesFiscaisFilial(this);
  // "Dados Gerais": the regime groups, the sublimit box and the mask.
  QWidget* g = m_abaGerais;
  auto* gg = static_cast<QGridLayout*>(g->layout());
  f->regime = new QGroupBox(QStringLiteral("Regime Tributário"), g);
  f->bgRegime = cff_Radios(f->regime, "rgRegimeTribut",
                           {QStringLiteral("Optante pelo Simples Nacional"), QStringLiteral("Regime Normal")});
  f->detalhe = new QGroupBox(QStringLiteral("Detalhe do Regime Normal"), g);
  f->bgDetalhe = cff_Radios(f->detalhe, "rgDetalheRegNormal", {QStringLiteral("Lucro Presumido"), QStringLiteral("Lucro Real")});
  f->forma = new QGroupBox(QStringLiteral("Forma de Apuração"), g);
  f->bgForma = cff_Radios(f->forma, "rgFormaApuracao", {QStringLiteral("Caixa"), QStringLiteral("Competência")});
  f->sublimite = new QCheckBox(QStringLiteral("Exce. sublimite de receita bruta(Checkout, CTe)"), g);
  f->sublimite->setObjectName(QStringLiteral("ckbExcSublimite"));
  // The row count is taken once and the four controls go on consecutive rows from it: starting at
  // 7 they fill 7 to 10, and the mask edit, which asks the grid again, lands on 11.
  int linha = gg->rowCount();
  gg->addWidget(f->regime, linha, 0, 1, 2);
  gg->addWidget(f->detalhe, linha + 1, 0, 1, 2);
  gg->addWidget(f->forma, linha + 2, 0, 1, 2);
  gg->addWidget(f->sublimite, linha + 3, 0, 1, 2);
  f->mascara = cff_Edit(g, gg, "MascaraCont", QStringLiteral("Máscara Contábil"), 20);

  // "Complemento": periods, treasury account, ISS, Simples and DCTF defaults.
  QWidget* c = m_abaComplemento;
  auto* gc = static_cast<QGridLayout*>(c->layout());
  const struct {
    const char *ini, *fim, *rotulo;
  } linhasPeriodo[] = {{"RecIni", "RecFim", "Período de recebimentos contábeis"},
                       {"LancIni", "LancFim", "Período de lançamentos contábeis"},
                       {"FiscalIni", "FiscalFim", "Período de lançamentos fiscais"}};
  for (int i = 0; i < 3; ++i) {
    const int l = gc->rowCount();
    gc->addWidget(new QLabel(QString::fromUtf8(linhasPeriodo[i].rotulo), c), l, 0);
    for (int k = 0; k < 2; ++k) {
      auto* e = new QLineEdit(c);
      e->setObjectName(QString::fromLatin1(k == 0 ? linhasPeriodo[i].ini : linhasPeriodo[i].fim));
      // With this mask an edit without a date does not read as an empty string: text() drops the
      // blanks but keeps the separators and gives "//". FValidaPeriodoTela and PDadosFiscaisTela
      // pass that text on as it is.
      e->setInputMask(QStringLiteral("!99/99/9999;_"));
      gc->addWidget(e, l, 1 + k);
      // Three rows of two edits fill the six positions in pairs: row 1, column 1 goes to position
      // 3, "LancFim". The checks, the loading and the save all address the periods by these
      // positions, so a new order here has to be carried through each of them.
      f->periodos[i * 2 + k] = e;
    }
  }
  f->ctaCtb = cff_Edit(c, gc, "CtaCtb", QStringLiteral("Conta contábil ref. tesouraria"), 5);
  cff_Digitos(f->ctaCtb);
  f->mostraCtaCtb = cff_Lookup(c, "MostraCtaCtb", f->ctaCtb, 0);
  gc->addWidget(f->mostraCtaCtb, gc->rowCount() - 1, 2);
  const auto combo = [&](const char* nome, const QString& rotulo, const QStringList& itens, QComboBox* cb) {
    cb->setObjectName(QString::fromLatin1(nome));
    cb->addItems(itens);
    // A combo selects its first item when items are added to an empty list, so the choice is taken
    // back; otherwise an untouched field would be saved as "1". The combo comes in as an argument
    // so that the exigibility list can be of the widening type.
    cb->setCurrentIndex(-1);
    const int l = gc->rowCount();
    gc->addWidget(new QLabel(rotulo, c), l, 0);
    gc->addWidget(cb, l, 1, 1, 2);
    return cb;
  };
  f->exigibilidade = combo("cbExigibilidadeISS", QStringLiteral("Indicador da exigibilidade do ISS"),
                           {QStringLiteral("1 - Exigível"), QStringLiteral("2 - Não incidência"),
                            QStringLiteral("3 - Isenção"), QStringLiteral("4 - Exportação"),
                            QStringLiteral("5 - Imunidade"),
                            QStringLiteral("6 - Exigibilidade suspensa por decisão judicial"),
                            QStringLiteral("7 - Exigibilidade suspensa por procedimento administrativo")},
                           new TCffComboLargo(c));
  f->incentivo = combo("CbIncentivoFiscal", QStringLiteral("Indicador de incentivo fiscal"),
                       {QStringLiteral("1 - Sim"), QStringLiteral("2 - Não")}, new QComboBox(c));
  f->geraRetencao = new QCheckBox(QStringLiteral("Filial gera retenção de ISS"), c);
  f->geraRetencao->setObjectName(QStringLiteral("chkGeraRetencaoISS"));
  gc->addWidget(f->geraRetencao, gc->rowCount(), 0, 1, 2);
  f->icmsDifal = new QCheckBox(QStringLiteral("ICMS Incide sobre DIFAL"), c);
  f->icmsDifal->setObjectName(QStringLiteral("chkIcmsIncideDifal"));
  const int linhaDifal = gc->rowCount();
  gc->addWidget(f->icmsDifal, linhaDifal, 0, 1, 2);
  auto* infoDifal = cff_BotaoInfo(c, "btnIcmsIncideDifal");
  gc->addWidget(infoDifal, linhaDifal, 2);
  connect(infoDifal, &QPushButton::clicked, this, [] { TMessageUtil::FInformacao(FMensagemIcmsDifal()); });
  f->cei = cff_Edit(c, gc, "edtCadEspInssCei", QStringLiteral("Cadastro específico do INSS - CEI"), 15);
  cff_Digitos(f->cei);
  f->issDigital = new QGroupBox(QStringLiteral("Informações de acesso ao ISS Digital  (NFS-e) "), c);
  f->issDigital->setObjectName(QStringLiteral("gbISSDigital"));
  auto* gi = new QGridLayout(f->issDigital);
  f->senhaIss = cff_Edit(f->issDigital, gi, "edtSenhaISS", QStringLiteral("Senha"), 20);
  f->fraseIss = cff_Edit(f->issDigital, gi, "edtFraseISS", QStringLiteral("Frase secreta"), 20);
  // Typed behind "*", never shown nor logged.
  for (QLineEdit* e : {f->senhaIss, f->fraseIss}) e->setEchoMode(QLineEdit::Password);
  gc->addWidget(f->issDigital, gc->rowCount(), 0, 1, 3);
  // The explicit hide matters beyond the look: cff_Oculto reads it, and FValidaIssDctfTela skips
  // the password checks while the group is hidden. The city code handler below decides when it
  // appears.
  f->issDigital->hide();
  f->grupoSimples = new QGroupBox(QStringLiteral(" Filial Optante pelo Simples "), c);
  f->grupoSimples->setObjectName(QStringLiteral("grpOptSimples"));
  auto* gs = new QGridLayout(f->grupoSimples);
  gs->addWidget(new QLabel(QStringLiteral("No cadastramento de produtos, utilizar como padrão:"), f->grupoSimples), 0, 0, 1, 2);
  f->cst = cff_Edit(f->grupoSimples, gs, "edtCst", QStringLiteral("CST"), 3);
  f->csosn = cff_Edit(f->grupoSimples, gs, "edtCsosn", QStringLiteral("CSOSN"), 4);
  gc->addWidget(f->grupoSimples, gc->rowCount(), 0, 1, 3);
  f->grupoDctf = new QGroupBox(QStringLiteral("Código Receita DCTF Padrão"), c);
  f->grupoDctf->setObjectName(QStringLiteral("grpCodReceitaDCTF"));
  auto* gd = new QGridLayout(f->grupoDctf);
  f->dctfPis = cff_Edit(f->grupoDctf, gd, "edtDCTFPIS", QStringLiteral("PIS"), 6);
  f->mostraDctfPis = cff_Lookup(f->grupoDctf, "dblkcbbMostraDCTFPis", f->dctfPis, 6);
  gd->addWidget(f->mostraDctfPis, gd->rowCount() - 1, 2);
  f->dctfCofins = cff_Edit(f->grupoDctf, gd, "edtDCTFCOFINS", QStringLiteral("COFINS"), 6);
  f->mostraDctfCofins = cff_Lookup(f->grupoDctf, "dblkcbbMostraDCTFCOFINS", f->dctfCofins, 6);
  gd->addWidget(f->mostraDctfCofins, gd->rowCount() - 1, 2);
  gc->addWidget(f->grupoDctf, gc->rowCount(), 0, 1, 3);
  for (QLineEdit* e : {f->cst, f->csosn, f->dctfPis, f->dctfCofins}) cff_Digitos(e);

  // "Tributos": the referenced process of register C111.
  QWidget* t = m_abas->findChild<QWidget*>(QStringLiteral("tsTributos"));
  auto* gt = static_cast<QGridLayout*>(t->layout());
  f->grupoC111 = new QGroupBox(QStringLiteral("Registro C111 - Processo Referenciado para Retirada do ICMS na base do\n PIS/COFINS"), t);
  auto* g1 = new QGridLayout(f->grupoC111);
  f->transito = new QCheckBox(QStringLiteral("Processo com Trânsito em Julgado"), f->grupoC111);
  f->transito->setObjectName(QStringLiteral("chkTransitoJulgado"));
  g1->addWidget(f->transito, 0, 0, 1, 2);
  f->origem = new QComboBox(f->grupoC111);
  f->origem->setObjectName(QStringLiteral("cbbOrigem"));
  for (int o : kCffOrigens) f->origem->addItem(FTextoOrigem(o), o);
  f->origem->setCurrentIndex(-1);
  g1->addWidget(new QLabel(QStringLiteral("Origem do processo"), f->grupoC111), 1, 0);
  g1->addWidget(f->origem, 1, 1);
  g1->addWidget(new QLabel(QStringLiteral("Identificação do processo ou ato concessório"), f->grupoC111), 2, 0);
  f->processo = new QComboBox(f->grupoC111);
  f->processo->setObjectName(QStringLiteral("cmbProcesso"));
  g1->addWidget(f->processo, 2, 1);
  f->cadProcesso = new QPushButton(QStringLiteral("+"), f->grupoC111);
  f->cadProcesso->setObjectName(QStringLiteral("btnCadProcesso"));
  f->cadProcesso->setToolTip(QStringLiteral("Inclui processo referenciado"));
  g1->addWidget(f->cadProcesso, 2, 2);
  connect(f->cadProcesso, &QPushButton::clicked, this, [this] { btnCadProcessoClick(); });
  auto* infoProcesso = cff_BotaoInfo(f->grupoC111, "btnInfProcesso");
  g1->addWidget(infoProcesso, 2, 3);
  connect(infoProcesso, &QPushButton::clicked, this, [] { TMessageUtil::FInformacao(FMensagemInfProcesso()); });
  f->numProcesso = new QLineEdit(f->grupoC111);
  f->numProcesso->setObjectName(QStringLiteral("edtNumProcesso"));
  // The limit of 20 is written again in the counter's text "(%1/20)" and in its initial "(0/20)";
  // changing one means changing all three.
  f->numProcesso->setMaxLength(20);
  cff_FiltraProcesso(f->numProcesso);
  g1->addWidget(f->numProcesso, 3, 1);
  f->contador = new QLabel(QStringLiteral("(0/20)"), f->grupoC111);
  f->contador->setObjectName(QStringLiteral("lblContOutrosProcessos"));
  g1->addWidget(f->contador, 3, 2);
  gt->addWidget(f->grupoC111, gt->rowCount(), 0);
  // No origin is chosen yet and the origin signals are connected further down, so the starting
  // state is set by hand: list and include button hidden, typed number shown, as
  // PVisibilidadeProcesso would leave them.
  f->processo->hide();
  f->cadProcesso->hide();

  // "Tributos": the tax characteristic, only for a branch that works with the outside partner.
  f->grupoCaracteristica = new QGroupBox(QStringLiteral("Característica Tributária"), t);
  f->grupoCaracteristica->setObjectName(QStringLiteral("grpCaracTribut"));
  auto* lc = new QHBoxLayout(f->grupoCaracteristica);
  f->opcoesTributarias = new TComboLookup(f->grupoCaracteristica);
  f->opcoesTributarias->setObjectName(QStringLiteral("cmbOpcoesTributarias"));
  lc->addWidget(f->opcoesTributarias);
  gt->addWidget(f->grupoCaracteristica, gt->rowCount(), 0);
  f->grupoCaracteristica->setVisible(
    TParceiroTributarioBO::NovaInstancia(m_bo->conexao())->usaParceiroTributario());
  // The window is not on screen yet, so isVisible() would be false either way. cff_Oculto looks at
  // the explicit setVisible just made and therefore gives the right answer this early.
  if (!cff_Oculto(f->grupoCaracteristica)) PCarregaCaracteristicas();
  connect(f->opcoesTributarias, qOverload<int>(&QComboBox::activated), this, [f] {
    // The row picked is the branch's characteristic.
    const QVariant chave = f->opcoesTributarias->KeyValue();
    f->caracteristica = chave.isNull() ? -1 : chave.toInt();
  });

  // idClicked is raised by the user's clicks only. PMostraFiscal and PHabilitaFiscal set or enable
  // the regime from code and for that reason call PAplicaRegime themselves.
  connect(f->bgRegime, &QButtonGroup::idClicked, this, [this] { PAplicaRegime(); });
  connect(f->bgDetalhe, &QButtonGroup::idClicked, this, [this] { PAplicaRegime(); });
  connect(f->bgForma, &QButtonGroup::idClicked, this, [this, f](int id) {
    // Picked by the user under the normal regime: the presumed-profit notice, once per opening.
    if (id == kFormaCaixa && f->bgRegime->checkedId() == kRegimeNormal && !f->mostrando && !f->avisouPresumido) {
      f->avisouPresumido = true;
      TMessageUtil::FInformacao(FMensagemLucroPresumidoCaixa());
    }
  });
  // textChanged, unlike textEdited, also follows setText and clear, so the counter stays right
  // when a branch is loaded or the form emptied. A number of seven characters shows "(7/20)".
  connect(f->numProcesso, &QLineEdit::textChanged, this, [f](const QString& texto) {
    f->contador->setText(QStringLiteral("(%1/20)").arg(texto.size()));
  });
  connect(f->origem, &QComboBox::currentIndexChanged, this, [this, f] {
    PVisibilidadeProcesso();
    // Showing a branch reads the processes itself.
    const int o = f->origem->currentData().toInt();
    // With no item chosen currentData() is invalid and toInt() gives 0, so emptying the combo
    // stops here, as does origin 9, whose typed number is kept. Only 1 and 3 clear the number and
    // read the list.
    if (f->mostrando || (o != 1 && o != 3)) return;
    f->numProcesso->clear();
    PRecarregaProcessos();
  });
  connect(f->origem, qOverload<int>(&QComboBox::activated), this, [this, f] {
    // A click on the list reads the processes again, also for the same origin.
    const int o = f->origem->currentData().toInt();
    if (o == 1 || o == 3) PRecarregaProcessos();
  });
  connect(m_codCidade, &QLineEdit::textChanged, this, [this, f](const QString& codigo) {
    // The ISS Digital access exists only for two municipalities.
    TConsulta q(m_bo->conexao());
    q.setSQL(QStringLiteral("SELECT CODMUNICIPIO FROM CIDADES WHERE CODCIDADE = :PCod"));
    // A code that is not empty is brought to five positions before the search, so a short entry
    // such as "123" can find its row. The handler runs at every change of the text, typed or set
    // by code, and each run makes one query.
    q.ParamByName(QStringLiteral("PCod")).setAsString(codigo.trimmed().isEmpty() ? QString() : FZeroEsquerda(codigo.trimmed(), 5));
    q.Open();
    const bool mostra = !q.IsEmpty() && FMunicipioIssDigital(q.FieldByName(QStringLiteral("CODMUNICIPIO")).AsString());
    // The two fields are emptied and not just hidden, because PDadosFiscaisTela reads them whether
    // or not they are visible; otherwise the access data of the former municipality would be saved
    // with the new city.
    if (!mostra) {
      f->senhaIss->clear();
      f->fraseIss->clear();
    }
    f->issDigital->setVisible(mostra);
  });
}

void TCadFili::PCarregaProcessos(int origem)
{
  auto* f = m_fiscal;
  f->processo->clear();
  try {
    auto processos = TProcessoreferenciadoDAO(m_bo->conexao())
                       .Listar(QStringLiteral("WHERE NUM_REG = :NUM_REG ORDER BY ID"),
                               {{QStringLiteral("NUM_REG"), FRegistroDaOrigem(origem)}});
    // A null list is treated like an empty one. The text shown is the process number, while the
    // item data is the record id, which is what is saved and what PMostraFiscal searches for.
    for (int i = 0; processos && i < processos->Count(); ++i)
      f->processo->addItem(processos->GetItem(i)->GetNum_proc(), processos->GetItem(i)->GetId());
  } catch (const EErro& e) {
    // The failure is thrown again with a message that names the original error class. Slots must
    // not let it pass, so they come in through PRecarregaProcessos, which catches it.
    throw EErro(FMensagemErroProcessos(e.mensagem(), e.nomeClasse()));
  }
  // Adding items selected the first one. The choice is emptied so that the user has to pick:
  // FValidaProcessoTela takes any index from 0 up as a chosen process.
  f->processo->setCurrentIndex(-1);
}

void TCadFili::PVisibilidadeProcesso()
{
  auto* f = m_fiscal;
  // Without a choice this is 0, which counts as "not a list": the typed number is shown for no
  // origin just as it is for 9. That is how a number can be entered before any origin is picked.
  const int o = f->origem->currentData().toInt();
  const bool lista = o == 1 || o == 3;
  f->processo->setVisible(lista);
  f->cadProcesso->setVisible(lista);
  f->numProcesso->setVisible(!lista);
  f->contador->setVisible(!lista);
}

void TCadFili::PRecarregaProcessos()
{
  try {
    PCarregaProcessos(m_fiscal->origem->currentData().toInt());
  } catch (const EErro& e) {
    // A slot cannot pass the failure on: the user is told instead.
    m_fiscal->processo->clear();
    TMessageUtil::FErro(e.mensagem());
  }
}

void TCadFili::btnCadProcessoClick()
{
  auto* f = m_fiscal;
  if (f->origem->currentIndex() < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Selecione uma origem do processo."));
    TMessageUtil::PFoco(f->origem);
    return;
  }
  const QString registro = FRegistroDaOrigem(f->origem->currentData().toInt());
  // An origin for which FRegistroDaOrigem gives no register has nothing to include, so the window
  // is not opened.
  if (registro.isEmpty()) return;
  {
    // The register is freed here, not by its own closing.
    auto janela = std::make_unique<TfrmProcessoReferenciado>(this, registro);
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    TExecutorModal::FExecuta(janela.get());
  }
  // The list is read again however the window was closed, so a process just included appears.
  // Reading empties the choice, and the user has to select the process afterwards, even one that
  // was selected before.
  PRecarregaProcessos();
}

void TCadFili::PCarregaCaracteristicas()
{
  auto* f = m_fiscal;
  f->opcoesTributarias->clear();
  TConsulta q(m_bo->conexao());
  q.setSQL(QStringLiteral("SELECT COD_TRIBUTARIO, DESCRICAO FROM CADASTROTRIBUTARIO"));
  q.Open();
  for (; !q.Eof(); q.Next())
    f->opcoesTributarias->adicionaItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                                       q.FieldByName(QStringLiteral("COD_TRIBUTARIO")).AsInteger());
  // The list was cleared, so the choice is restored from the kept code and not from the lookup.
  // Code 0 is a possible characteristic; only negative values mean none.
  f->opcoesTributarias->setKeyValue(f->caracteristica >= 0 ? QVariant(f->caracteristica) : QVariant());
}

void TCadFili::PCarregaLookupsFiscais()
{
  auto* f = m_fiscal;
  const QString dctf = QStringLiteral("SELECT CODRECEITA, DESCRICAO FROM DCTF_PISCOFINS WHERE PISCOFINS = :PTipo "
                                      "ORDER BY CODRECEITA");
  // Both DCTF lookups use the same query and differ in the type, "P" or "C". Each receives the
  // code on its edit, so reading the lists again does not lose the branch's choice.
  cff_CarregaLookup(f->mostraDctfPis, m_bo->conexao(), dctf, QStringLiteral("P"), f->dctfPis->text(), 6);
  cff_CarregaLookup(f->mostraDctfCofins, m_bo->conexao(), dctf, QStringLiteral("C"), f->dctfCofins->text(), 6);
  cff_CarregaLookup(f->mostraCtaCtb, m_bo->conexao(),
                    QStringLiteral("SELECT CONTAREDU, DESCRICAO FROM CONTACT ORDER BY DESCRICAO"), QString(),
                    f->ctaCtb->text(), 0);
  if (!cff_Oculto(f->grupoCaracteristica)) PCarregaCaracteristicas();
}

// This method erases as well as enables: what does not belong to the chosen regime is emptied
// first, so that it is not saved. Stored values must therefore be put on screen after it has run,
// as PMostraFiscal does. With no regime chosen nothing is erased.
void TCadFili::PAplicaRegime()
{
  auto* f = m_fiscal;
  const int regime = f->bgRegime->checkedId();
  if (regime == kRegimeSimples) {
    cff_Seleciona(f->bgDetalhe, -1);
    cff_Seleciona(f->bgForma, -1);
    f->dctfPis->clear();
    f->dctfCofins->clear();
  } else if (regime == kRegimeNormal) {
    f->cst->clear();
    f->csosn->clear();
    f->sublimite->setChecked(false);
    // The form of assessment is dropped for "Lucro Real". PAvisoPresumidoTela relies on this: it
    // looks at the form alone and not at the regime.
    if (f->bgDetalhe->checkedId() == kDetalheReal) cff_Seleciona(f->bgForma, -1);
  }
  // The groups open only in inclusion ("I") or alteration ("A"), whatever the regime allows.
  // Opcao() must already hold the new mode when this runs.
  const bool edita = Opcao() == u"I" || Opcao() == u"A";
  const THabilitacaoRegime h = FHabilitacaoRegime(regime, f->bgDetalhe->checkedId());
  f->regime->setEnabled(edita);
  f->detalhe->setEnabled(edita && h.detalhe);
  f->forma->setEnabled(edita && h.forma);
  f->sublimite->setEnabled(edita && h.sublimite);
  f->grupoDctf->setEnabled(edita && h.dctf);
  f->grupoSimples->setEnabled(edita && h.simples);
}

void TCadFili::PHabilitaFiscal(bool habilitado)
{
  auto* f = m_fiscal;
  for (QWidget* w : std::initializer_list<QWidget*>{f->exigibilidade, f->incentivo, f->geraRetencao, f->cei, f->icmsDifal,
                                                    f->issDigital, f->grupoC111, f->ctaCtb, f->grupoCaracteristica})
    w->setEnabled(habilitado);
  for (QLineEdit* e : f->periodos) e->setEnabled(habilitado);
  // The mask can be edited only when ContasFilialAtiva is on. An inclusion needs nothing more; an
  // alteration also needs a count of zero in the query below, so one account recorded for the
  // branch is enough to lock it.
  bool mascara = habilitado && ContasFilialAtiva;
  if (mascara && Opcao() == u"A") {
    // Editable only while the branch has no accounting account of its own.
    TConsulta q(m_bo->conexao());
    q.setSQL(QStringLiteral("Select Count(*) N From Contact Where   CodEmpresa = :CodEmpresa"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(FCodigoNaTela());
    q.Open();
    mascara = q.FieldByName(QStringLiteral("N")).AsInteger() == 0;
  }
  f->mascara->setEnabled(mascara);
  if (habilitado) PCarregaLookupsFiscais();
  // Where branches do not keep their own accounts, a new branch shows the mask in force in a field
  // that stays disabled. PDadosFiscaisTela repeats this fallback for the save, so the two
  // conditions must stay alike.
  if (habilitado && Opcao() == u"I" && !ContasFilialAtiva && f->mascara->text().isEmpty())
    f->mascara->setText(MascaraCtbAtual);
  // When opening, the regime decides which groups are available. When closing, the groups are
  // disabled directly: PAplicaRegime goes by Opcao() and could open them again, and it would also
  // erase values.
  if (habilitado) {
    PAplicaRegime();
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{f->regime, f->detalhe, f->forma, f->sublimite, f->grupoDctf,
                                                      f->grupoSimples})
      w->setEnabled(false);
  }
}

void TCadFili::PLimpaFiscal()
{
  auto* f = m_fiscal;
  for (QButtonGroup* bg : {f->bgRegime, f->bgDetalhe, f->bgForma}) cff_Seleciona(bg, -1);
  for (QLineEdit* e : {f->mascara, f->cst, f->csosn, f->dctfPis, f->dctfCofins, f->senhaIss, f->fraseIss, f->cei,
                       f->numProcesso, f->ctaCtb})
    e->clear();
  for (QLineEdit* e : f->periodos) e->clear();
  f->sublimite->setChecked(false);
  // The box starts ticked for a new branch and unticked otherwise, so the mode has to be set
  // before the form is cleared.
  f->geraRetencao->setChecked(Opcao() == u"I");
  f->transito->setChecked(false);
  f->icmsDifal->setChecked(false);
  f->caracteristica = -1;
  f->opcoesTributarias->setKeyValue({});
  for (QComboBox* cb : {f->exigibilidade, f->incentivo, f->origem}) cb->setCurrentIndex(-1);
  f->processo->clear();
}

void TCadFili::PMostraFiscal()
{
  auto* f = m_fiscal;
  f->mostrando = true;
  const auto col = [this](const char* nome) { return tabela()->texto(QString::fromLatin1(nome)).trimmed(); };
  int regime = -1, detalhe = -1;
  if (FSelecaoRegime(col("REGIMETRIBUTARIO"), regime, detalhe)) {
    cff_Seleciona(f->bgRegime, regime);
    cff_Seleciona(f->bgDetalhe, detalhe);
    // Runs before the fields below are filled because it empties those foreign to the regime.
    // Called after them, it would wipe stored values off the screen, and the next save would write
    // the blanks.
    PAplicaRegime();
  }
  // An empty column means no form chosen and becomes -1. Without this test toInt() would turn it
  // into 0 and tick the first option, "Caixa".
  cff_Seleciona(f->bgForma, col("FORMAAPURACAOLPRESUMIDO").isEmpty() ? -1 : col("FORMAAPURACAOLPRESUMIDO").toInt());
  f->sublimite->setChecked(!col("EXCESSO_SUBLIMITE_REC_BRUTA").isEmpty() && col("EXCESSO_SUBLIMITE_REC_BRUTA") != u"0");
  f->mascara->setText(col("MASCARACTB"));
  // The names follow the positions of the period edits, so LANCINICIO and LANCFIM go to RecIni and
  // RecFim, while ABERTOINICIO and ABERTOFIM go to LancIni and LancFim. The crossing is repeated
  // in FValidaPeriodoTela and PDadosFiscaisTela.
  const char* datas[] = {"LANCINICIO", "LANCFIM", "ABERTOINICIO", "ABERTOFIM", "ABERTOINIFISC", "ABERTOFIMFISC"};
  for (int i = 0; i < 6; ++i) {
    const QDate d = tabela()->valor(QString::fromLatin1(datas[i])).toDate();
    f->periodos[i]->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  }
  const QString conta = col("CONTAREDUTESOURARIA");
  // A stored "0" means no account and is shown as an empty field; FValidaContaTesouraria accepts
  // the empty field but would look a zero up.
  f->ctaCtb->setText(conta == u"0" ? QString() : conta);
  // The reverse of the index plus one used by the save: "3" selects index 2. Empty, "0", or a
  // number beyond the list, such as "8" among seven items, leaves the combo without a choice.
  const auto indice = [](QComboBox* cb, const QString& v) {
    const int n = v.toInt();
    cb->setCurrentIndex(n >= 1 && n <= cb->count() ? n - 1 : -1);
  };
  indice(f->exigibilidade, col("INDEXIGIBILIDADEISS"));
  indice(f->incentivo, col("INDINCENTIVOFISCAL"));
  f->geraRetencao->setChecked(col("GERARETENCAOISS") == u"1");
  f->cei->setText(col("CADESPINSS_CEI"));
  f->icmsDifal->setChecked(col("ICMSINCIDESOBREDIFAL") == u"1");
  f->caracteristica = col("CARACTERISTICA_TRIBUTARIA").isEmpty() ? -1 : col("CARACTERISTICA_TRIBUTARIA").toInt();
  f->senhaIss->setText(col("SENHAISSDIGITAL"));
  f->fraseIss->setText(col("FRASEISSDIGITAL"));
  f->cst->setText(col("CST_PADRAO_SN"));
  f->csosn->setText(col("CSOSN_PADRAO_SN"));
  f->dctfPis->setText(col("CODDCTF_PIS"));
  f->dctfCofins->setText(col("CODDCTF_COFINS"));
  f->transito->setChecked(col("TRANSITOJULGADO") == u"1");
  const int origem = col("ORIGEMPROCESSOC111").toInt();
  f->origem->setCurrentIndex(f->origem->findData(origem));
  // Called directly because the combo signals only a real change: going from one branch to another
  // with the same origin raises nothing.
  PVisibilidadeProcesso();
  f->numProcesso->clear();
  f->processo->clear();
  if (origem == 9) f->numProcesso->setText(col("IDENTIFICACAOPROCESSOC111"));
  else if (origem == 1 || origem == 3) {
    // The list has to be read before the stored id can be searched in it. An id that is not in the
    // list gives -1 and leaves the combo without a choice.
    PRecarregaProcessos();
    f->processo->setCurrentIndex(f->processo->findData(col("IDENTIFICACAOPROCESSOC111").toInt()));
  }
  if (!cff_Oculto(f->grupoCaracteristica)) {
    // The stored characteristic shown by its description (the list is read
    // again when it does not hold that code yet).
    f->opcoesTributarias->setKeyValue(f->caracteristica >= 0 ? QVariant(f->caracteristica) : QVariant());
    // The list is read again only if the table really has a description for the code. A code
    // unknown to the table leaves the lookup blank, yet it stays in caracteristica and goes back
    // unchanged at the next save.
    if (f->caracteristica >= 0 && f->opcoesTributarias->currentIndex() < 0 &&
        !FBuscaValorCampo(QStringLiteral("CADASTROTRIBUTARIO"), QStringLiteral("DESCRICAO"), m_bo->conexao(),
                          QStringLiteral("COD_TRIBUTARIO = :PCOD"), {{QStringLiteral("PCOD"), f->caracteristica}})
           .isEmpty())
      PCarregaCaracteristicas();
  }
  f->mostrando = false;
}

bool TCadFili::FRecusaFiscal(QWidget* campo, const QString& mensagem, bool informacao)
{
  if (informacao) TMessageUtil::FInformacao(mensagem);
  else TMessageUtil::FAlerta(mensagem);
  // The page holding the field is brought forward before the focus is set, since a field on a page
  // out of sight cannot take it. The false returned at the end lets the checks write "message is
  // empty, or refuse" in one expression.
  for (int i = 0; i < m_abas->count(); ++i)
    if (m_abas->widget(i)->isAncestorOf(campo)) m_abas->setCurrentIndex(i);
  TMessageUtil::PFoco(campo);
  return false;
}

bool TCadFili::FValidaMascaraTela()
{
  auto* f = m_fiscal;
  // A mask the user cannot edit is accepted as it stands, so an old value does not block Ok in a
  // field that is closed.
  if (!f->mascara->isEnabled() || cff_Oculto(f->mascara)) return true;
  QString m = f->mascara->text();
  const QString msg = FValidaMascara(m);
  // The field is rewritten in both cases: an accepted mask as it stands after the check, a refused
  // one emptied.
  f->mascara->setText(msg.isEmpty() ? m : QString());
  return msg.isEmpty() || FRecusaFiscal(f->mascara, msg, true);
}

bool TCadFili::FValidaPeriodoTela(int edit)
{
  auto* f = m_fiscal;
  QLineEdit* e = f->periodos[edit];
  // A disabled edit is not checked. The argument is a position from 0 to 5 in the period edits and
  // is used without a range test, here and in the table below.
  if (!e->isEnabled()) return true;
  // The edits' order: RecIni/RecFim hold LANCINICIO/LANCFIM.
  TPeriodosFilial p{f->periodos[2]->text(), f->periodos[3]->text(), f->periodos[0]->text(),
                    f->periodos[1]->text(), f->periodos[4]->text(), f->periodos[5]->text()};
  // The rows run parallel to the period edits and tie each position to the field to check and to
  // the member holding its text. Position 0, RecIni, is checked as LancInicio; position 2,
  // LancIni, as AbertoInicio.
  const struct {
    TCampoPeriodo campo;
    QString TPeriodosFilial::*texto;
  } campos[] = {{TCampoPeriodo::LancInicio, &TPeriodosFilial::lancInicio},
                {TCampoPeriodo::LancFim, &TPeriodosFilial::lancFim},
                {TCampoPeriodo::AbertoInicio, &TPeriodosFilial::abertoInicio},
                {TCampoPeriodo::AbertoFim, &TPeriodosFilial::abertoFim},
                {TCampoPeriodo::FiscalInicio, &TPeriodosFilial::fiscalInicio},
                {TCampoPeriodo::FiscalFim, &TPeriodosFilial::fiscalFim}};
  const auto& c = campos[edit];
  if (c.campo == TCampoPeriodo::LancInicio && Opcao() == u"A") {
    QDate inicio = FDataPeriodo(p.lancInicio);
    if (FAjustaInicioLancamentos(FUltimoMesSaldo(m_bo->conexao(), FCodigoNaTela()), inicio)) {
      TMessageUtil::FInformacao(FMensagemAjusteLancamentos());
      // The adjusted date goes into p before the check, so FValidaPeriodo judges the new start and
      // not the one typed. The edit receives it from p further down.
      p.lancInicio = inicio.toString(QStringLiteral("dd/MM/yyyy"));
    }
  }
  const QString msg = FValidaPeriodo(p, c.campo);
  // The edit takes back the text p holds after the check, for an accepted date as well as for a
  // refused one, and before any message is shown.
  e->setText(p.*(c.texto));
  return msg.isEmpty() || FRecusaFiscal(e, msg);
}

bool TCadFili::FValidaContaTesouraria()
{
  auto* f = m_fiscal;
  const QString conta = f->ctaCtb->text().trimmed();
  // The treasury account is optional, so an empty field passes without a query. Otherwise the
  // number is compared as an integer, and "00012" finds account 12.
  if (conta.isEmpty()) return true;
  TConsulta q(m_bo->conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM CONTACT WHERE CONTAREDU = :PConta"));
  q.ParamByName(QStringLiteral("PConta")).setAsInteger(conta.toInt());
  q.Open();
  return q.FieldByName(QStringLiteral("N")).AsInteger() > 0 ||
         FRecusaFiscal(f->ctaCtb, QStringLiteral("Conta contábil de tesouraria não encontrada."));
}

bool TCadFili::FValidaCodigoSimples(QLineEdit* e)
{
  if (e->text().trimmed().isEmpty()) return true;
  const bool cst = e == m_fiscal->cst;
  // The standardised code replaces the typed one on screen, so the value searched is also the
  // value saved. The CST is brought to 3 positions and the CSOSN to 4.
  e->setText(FCodigoPadronizado(e->text(), cst ? 3 : 4));
  TConsulta q(m_bo->conexao());
  q.setSQL(cst ? QStringLiteral("SELECT COUNT(*) AS N FROM CST WHERE CODTRIBUT = :PCod")
               : QStringLiteral("SELECT COUNT(*) AS N FROM CSOSN WHERE CODCSOSN = :PCod"));
  q.ParamByName(QStringLiteral("PCod")).setAsString(e->text());
  q.Open();
  if (q.FieldByName(QStringLiteral("N")).AsInteger() > 0) return true;
  // The unknown code is erased before the message, so it cannot remain on screen and be saved once
  // the user moves on.
  e->clear();
  return FRecusaFiscal(e, cst ? QStringLiteral("Código tributário não cadastrado.") : QStringLiteral("CSOSN não cadastrado."));
}

bool TCadFili::FValidaDctf(QLineEdit* e, bool aceitaVazio)
{
  // While the DCTF group is closed by the regime, both codes pass unchecked. When it is open, Ok
  // asks for both, since it calls this with aceitaVazio false; Enter in the field passes true.
  if (!m_fiscal->grupoDctf->isEnabled() || !e->isEnabled()) return true;
  const bool pis = e == m_fiscal->dctfPis;
  const QString nome = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
  if (e->text().trimmed().isEmpty()) {
    // A field holding only spaces is emptied as well, so the spaces do not reach the save.
    e->clear();
    return aceitaVazio || FRecusaFiscal(e, QStringLiteral("Código de DCTF %1 está em branco!").arg(nome));
  }
  e->setText(FCodigoPadronizado(e->text(), 6));
  TConsulta q(m_bo->conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM DCTF_PISCOFINS WHERE CODRECEITA = :PCod AND PISCOFINS = :PTipo"));
  q.ParamByName(QStringLiteral("PCod")).setAsString(e->text());
  q.ParamByName(QStringLiteral("PTipo")).setAsString(pis ? QStringLiteral("P") : QStringLiteral("C"));
  q.Open();
  if (q.FieldByName(QStringLiteral("N")).AsInteger() > 0) return true;
  e->clear();
  return FRecusaFiscal(e, QStringLiteral("Código de DCTF %1 não cadastrado.").arg(nome));
}

bool TCadFili::FEnterFiscal(QObject* alvo, QEvent* evento)
{
  // Events can reach this before PCriaAbasFiscais has created the controls, hence the null test.
  // Returning true means that the key was dealt with here; false leaves it to the normal handling.
  if (!m_fiscal || evento->type() != QEvent::KeyPress) return false;
  const int tecla = static_cast<QKeyEvent*>(evento)->key();
  if (tecla == Qt::Key_Delete && (alvo == m_fiscal->exigibilidade || alvo == m_fiscal->incentivo)) {
    // Delete empties the ISS choice.
    static_cast<QComboBox*>(alvo)->setCurrentIndex(-1);
    return true;
  }
  if ((tecla == Qt::Key_Down || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
      (alvo == m_fiscal->dctfPis || alvo == m_fiscal->dctfCofins) &&
      static_cast<QLineEdit*>(alvo)->text().trimmed().isEmpty()) {
    // An empty DCTF code drops its lookup down.
    (alvo == m_fiscal->dctfPis ? m_fiscal->mostraDctfPis : m_fiscal->mostraDctfCofins)->PAbreLista();
    return true;
  }
  if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
  // Outside inclusion and alteration Enter checks nothing. The two blocks above come before this
  // test and so do not depend on the mode.
  if (Opcao() != u"I" && Opcao() != u"A") return false;
  auto* f = m_fiscal;
  // A field without a check of its own keeps this true, and the method returns false, leaving
  // Enter to its usual course. The treasury lookup is checked only with its list closed, because
  // Enter in an open list picks an item.
  bool valido = true;
  if (alvo == f->mascara) valido = FValidaMascaraTela();
  else if (alvo == f->ctaCtb || (alvo == f->mostraCtaCtb && !f->mostraCtaCtb->ListVisible()))
    valido = FValidaContaTesouraria();
  else if (alvo == f->cst || alvo == f->csosn) valido = FValidaCodigoSimples(static_cast<QLineEdit*>(alvo));
  else if (alvo == f->dctfPis || alvo == f->dctfCofins) valido = FValidaDctf(static_cast<QLineEdit*>(alvo), true);
  else {
    for (int i = 0; i < 6; ++i)
      if (alvo == f->periodos[i]) valido = FValidaPeriodoTela(i);
  }
  // A refused field keeps the focus the check gave it; a valid one moves on.
  return !valido;
}

bool TCadFili::FValidaContabilTela()
{
  // The mask comes first, then the periods by position: LancFim, LancIni, RecFim, RecIni,
  // FiscalIni, FiscalFim. The first refusal ends the sequence, so the user gets one message at a
  // time with the focus on that field.
  if (!FValidaMascaraTela()) return false;
  // End and start of the receipts, end and start of the postings, start and
  // end of the fiscal postings.
  for (int edit : {3, 2, 1, 0, 4, 5})
    if (!FValidaPeriodoTela(edit)) return false;
  return true;
}

bool TCadFili::FValidaIssDctfTela()
{
  auto* f = m_fiscal;
  if (!cff_Oculto(f->issDigital)) {
    const QString msg = FMensagemIssDigital(f->senhaIss->text(), f->fraseIss->text());
    // One message serves both fields, so the focus is chosen by the password's length: with five
    // characters it goes to the password, with six or more to the phrase.
    if (!msg.isEmpty()) return FRecusaFiscal(f->senhaIss->text().size() < 6 ? f->senhaIss : f->fraseIss, msg);
  }
  // The second code is not examined if the first is refused; otherwise two messages would follow
  // each other and the focus would end on the wrong field.
  return FValidaDctf(f->dctfPis, false) && FValidaDctf(f->dctfCofins, false);
}

bool TCadFili::FValidaUsarIpiTela()
{
  // The query is made only when the box is ticked. A refusal shows the notice for the current
  // module and stops Ok, but it does not move the focus as the other fiscal checks do.
  if (!m_usarIpi->isChecked() || !FGeraVencimentoPdv(m_bo->conexao(), FCodigoNaTela())) return true;
  TMessageUtil::FInformacao(FMensagemUsarIpi(TSessao::get()->getModulo() == TModulo::mMXT));
  return false;
}

bool TCadFili::FValidaSimplesTela()
{
  auto* f = m_fiscal;
  // The codes matter only under the Simples, where PAplicaRegime keeps them; under the normal
  // regime they have been cleared. Unlike the DCTF codes at Ok, both may stay empty.
  if (f->bgRegime->checkedId() != kRegimeSimples) return true;
  return FValidaCodigoSimples(f->cst) && FValidaCodigoSimples(f->csosn);
}

bool TCadFili::FValidaProcessoTela()
{
  auto* f = m_fiscal;
  const int origem = f->origem->currentData().toInt();
  // The helper says which part is missing and the focus goes to that control, with the same
  // message in each case. The origin is 0 when none is chosen, and the process counts as given
  // when an item is selected.
  switch (FValidaProcessoC111(f->transito->isChecked(), origem, f->numProcesso->text(), f->processo->currentIndex() >= 0)) {
  case TFalhaC111::Nenhuma: break;
  case TFalhaC111::Numero: return FRecusaFiscal(f->numProcesso, FMensagemProcessoC111());
  case TFalhaC111::Processo: return FRecusaFiscal(f->processo, FMensagemProcessoC111());
  case TFalhaC111::Origem: return FRecusaFiscal(f->origem, FMensagemProcessoC111());
  }
  return true;
}

bool TCadFili::FValidaRegimeTela()
{
  auto* f = m_fiscal;
  const int detalhe = f->bgDetalhe->checkedId();
  const QString msg = FMensagemRegime(f->bgRegime->checkedId(), detalhe, f->bgForma->checkedId());
  // Without a detail chosen the focus goes to the detail group; with one, the message is taken to
  // concern the form of assessment.
  return msg.isEmpty() || FRecusaFiscal(detalhe < 0 ? f->detalhe : f->forma, msg);
}

void TCadFili::PAvisoPresumidoTela()
{
  auto* f = m_fiscal;
  // Just a notice: it returns nothing and does not stop Ok. The regime need not be tested, because
  // PAplicaRegime clears the form for the Simples and for "Lucro Real".
  if (f->bgForma->checkedId() != kFormaCaixa || f->avisouPresumido) return;
  f->avisouPresumido = true;
  TMessageUtil::FInformacao(FMensagemLucroPresumidoCaixa());
}

QLineEdit* TCadFili::FNumeroProcessoOutros() const
{
  // The result may be null, for any other origin and for none, so callers must test it before use.
  return m_fiscal->origem->currentData().toInt() == 9 ? m_fiscal->numProcesso : nullptr;
}

void TCadFili::PDadosFiscaisTela(TDadosFilialCadastro& d) const
{
  auto* f = m_fiscal;
  TDadosFiscaisFilial& x = d.fiscal;
  x.preenchido = true;
  x.regimeTributario = FCodigoRegime(f->bgRegime->checkedId(), f->bgDetalhe->checkedId());
  x.formaApuracao = f->bgForma->checkedId();
  x.excessoSublimite = f->sublimite->isChecked();
  // No choice is saved as "0" and the first item as "1", so "4 - Exportação" at index 3 becomes
  // "4". PMostraFiscal undoes exactly this; inserting an item in the middle of the list would
  // shift the stored values.
  x.exigibilidadeIss = f->exigibilidade->currentIndex() < 0 ? QStringLiteral("0")
                                                             : QString::number(f->exigibilidade->currentIndex() + 1);
  x.incentivoFiscal = f->incentivo->currentIndex() < 0 ? QStringLiteral("0")
                                                        : QString::number(f->incentivo->currentIndex() + 1);
  x.geraRetencaoIss = f->geraRetencao->isChecked();
  x.cadEspInssCei = f->cei->text();
  x.icmsIncideDifal = f->icmsDifal->isChecked();
  // Taken from the kept code and not from the lookup, so a branch whose characteristic group is
  // hidden keeps its stored value when saved.
  x.caracteristicaTributaria = f->caracteristica;
  x.senhaIssDigital = f->senhaIss->text();
  x.fraseIssDigital = f->fraseIss->text();
  x.cstPadrao = f->cst->text();
  x.csosnPadrao = f->csosn->text();
  x.dctfPis = f->dctfPis->text();
  x.dctfCofins = f->dctfCofins->text();
  x.transitoJulgado = f->transito->isChecked();
  // The origin saved can differ from the one on the combo, so the branches below test this result
  // and not the combo.
  const int origem = FOrigemGravada(f->origem->currentData().toInt(), f->numProcesso->text());
  x.origemProcesso = origem;
  // A number typed without an origin is saved as "9- Outros", and so named in the audit row.
  x.origemTexto = FTextoOrigem(origem);
  if (origem == 9) {
    x.identificacaoProcesso = f->numProcesso->text().trimmed();
    x.processoTexto = f->numProcesso->text();
  } else {
    // A list origin without a selected process is saved with "0". Otherwise the record id is
    // saved, while processoTexto carries the number the user sees.
    x.identificacaoProcesso = f->processo->currentIndex() >= 0 ? f->processo->currentData().toString() : QStringLiteral("0");
    x.processoTexto = f->processo->currentText();
  }
  x.gravaMascara = ContasFilialAtiva;
  // The mask in force is used only in an inclusion, with the field empty and ContasFilialAtiva
  // off. In the other cases the field is passed on as it stands, even when empty.
  x.mascaraCtb = f->mascara->text().isEmpty() && Opcao() == u"I" && !ContasFilialAtiva ? MascaraCtbAtual : f->mascara->text();
  // The order is that of FValidaPeriodoTela, positions 2, 3, 0, 1, 4, 5, so that the dates saved
  // are the ones checked. Both lists must change together.
  x.periodos = {f->periodos[2]->text(), f->periodos[3]->text(), f->periodos[0]->text(),
                f->periodos[1]->text(), f->periodos[4]->text(), f->periodos[5]->text()};
  x.contaTesouraria = f->ctaCtb->text();
  x.gravaRegimes = true;
  x.regimes = m_abaRegime->FRegimes();
}

// Must run while the mode, the code and the mask are still on screen: the last step compares the
// code with the logged branch and copies the mask from its edit. Clearing the form earlier would
// lose the update.
void TCadFili::PAposGravarFiscal()
{
  m_abaRegime->PHabilita(false);
  m_abaRegime->PLimpaRegime();
  if (!m_bo->FAvisoGravacao().isEmpty()) TMessageUtil::FAlerta(m_bo->FAvisoGravacao());
  // The suite-wide mask follows the logged branch's new one.
  if (Opcao() == u"A" && ContasFilialAtiva && FCodigoNaTela() == EmpresaAtual)
    MascaraCtbAtual = m_fiscal->mascara->text().left(30);
}

void TCadFili::PAvisoConflitoRegime()
{
  // The branch examined is the logged one, EmpresaAtual, and not the one on screen, so the warning
  // can appear after saving a different branch. It reads through the connection and does not look
  // at the controls.
  if (FRegimeConflitaNFe(m_bo->conexao(), EmpresaAtual)) TMessageUtil::FAlerta(FMensagemConflitoNFe());
}
