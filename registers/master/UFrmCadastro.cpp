/*
 * Runs a register window: one table row edited through registered fields, with a search grid, a
 * printed list and access levels. A button puts a letter in m_opcao (I, A, E, C or P) and
 * PExecutaOpcao arranges the fields for it. Leaving the key field then finds the row, and Ok
 * validates and saves before the window goes back to asking for a key or showing the row. The
 * methods share m_tabela, whose current row is the record being handled, and
 * m_registroSelecionado, which says that a row is already on display. Fields must be registered
 * before PInicializa, which opens the table and brings the window to idle through HabilitaOpcao.
 */
#include "registers/master/UFrmCadastro.h"
#include "core/controles/UPosicaoJanela.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/controles/ULimiteColunas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/URolagemCampos.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UMvInteg.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/ULogBO.h"
#include "core/sessao/UMovlog.h"
#include "core/sessao/UMovlogDao.h"
#include "core/sessao/USessao.h"
#include "core/sistema/USistema.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QItemSelectionModel>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The scrolling part around the fields' panel.
QWidget* rolagemDosCampos(QWidget* painel)
{
  // Two levels up, because QScrollArea puts its widget inside a viewport and the viewport is what
  // belongs to the scroll area. Gives null when the panel is not inside one, so callers test the
  // result.
  QWidget* visor = painel->parentWidget();
  return visor ? qobject_cast<QScrollArea*>(visor->parentWidget()) : nullptr;
}

QPushButton* novoBotao(QWidget* pai, QLayout* layout, const char* nome, const QString& texto)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  // Keeps a dialog from pressing a button on its own when Enter is typed; FTeclaEnter decides what
  // Enter does here.
  b->setAutoDefault(false);
  // Buttons start disabled, so nothing can be started before PInicializa has opened the table and
  // the access level has been read.
  b->setEnabled(false);
  layout->addWidget(b);
  return b;
}

const QString kRegistroNaoEncontrado = QStringLiteral("O registro não foi encontrado: outro usuário pode tê-lo excluído.");
const QString kRegistroRemovido = QStringLiteral("Este registro foi excluído por outro usuário.");
const QString kRegistroJaExcluido =
  QStringLiteral("Este registro já foi excluído por outro usuário.\rNenhum registro foi excluído.");

// The MOVLOG action code of an action letter.
int acaoLog(const QString& acao)
{
  if (acao == u"I") return TLogBO::alInclusao;
  if (acao == u"E") return TLogBO::alExclusao;
  return TLogBO::alAlteracao;
}

} // namespace

TFrmCadastro::TFrmCadastro(TConfigCadastro config, QWidget* pai) : TFrmBasico(pai), m_config(std::move(config))
{
  // The incremental search needs a column: without one of its own it takes the first of the search
  // order, or failing that the first key column.
  if (m_config.campoPesquisa.isEmpty())
    m_config.campoPesquisa = m_config.ordemPesquisa.isEmpty() ? m_config.camposChave.value(0) : m_config.ordemPesquisa[0];
  // Must exist before montaJanela, which hands the table's rows to the grid.
  m_tabela = std::make_unique<TTabelaCadastro>(TConexoesPrograma::get()->DbOrvalis(), m_config.tabela,
                                               m_config.camposChave);
  montaJanela();
}

TFrmCadastro::~TFrmCadastro() = default;

void TFrmCadastro::montaJanela()
{
  setObjectName(m_config.nomeJanela);
  setWindowTitle(m_config.legenda);
  auto* principal = new QVBoxLayout(this);

  // The fields scroll inside the window when the working area is lower than
  // they are: the buttons below them stay in sight.
  auto* rolagem = new TRolagemCampos(this);
  // Created without a parent because setWidget gives it to the scrolling part.
  m_painel = new QWidget;
  m_painel->setObjectName(QStringLiteral("PainelCampos"));
  rolagem->setWidget(m_painel);
  principal->addWidget(rolagem);

  m_grade = new TGradeDados(this);
  m_grade->setObjectName(m_config.nomeGrade);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Grid and table work on the same rows, so a row number in the grid can be used as the table's
  // RecNo and the other way round.
  m_grade->setDados(m_tabela->dados());
  for (const TColunaGrade& c : m_config.colunasGrade) {
    // The column is added first because the header can only measure the title of a section that
    // exists. A configured width of 40 under a title that needs 65 is then stored as 65.
    const int i = m_grade->adicionaColuna(c.campo, c.titulo, c.largura);
    TColunaGrade coluna = c;
    // A column is never narrower than its title.
    coluna.largura = qMax(c.largura, m_grade->horizontalHeader()->sectionSizeHint(i));
    m_grade->setColuna(i, coluna);
  }
  // Open, the grid shows its titles and about ten rows whole, however small
  // the fields' panel it takes the place of.
  {
    // With a frame of 1, a scroll bar of 16 and visible columns of 60 and 300, the minimum width
    // is 2 + 16 + 360 = 378, plus the row header when it is not hidden. Hidden columns add
    // nothing.
    int largura = 2 * m_grade->frameWidth() + m_grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int i = 0; i < m_grade->quantidadeColunas(); ++i) largura += m_grade->coluna(i).visivel ? m_grade->coluna(i).largura : 0;
    if (!m_grade->verticalHeader()->isHidden()) largura += m_grade->verticalHeader()->sizeHint().width();
    const int altura = 2 * m_grade->frameWidth() + m_grade->horizontalHeader()->sizeHint().height() +
                       10 * m_grade->verticalHeader()->defaultSectionSize();
    m_grade->setMinimumSize(largura, altura);
  }
  m_grade->hide();
  // The form sees the grid's keys before the grid does, which is how typing becomes a search.
  m_grade->installEventFilter(this);
  connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] { Voltacons(); });
  // Ok picks the row selected in the open grid.
  connect(m_grade->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    // With the grid closed, Ok belongs to the running operation, so a change of row must not touch
    // it.
    if (m_grade->isVisible()) m_btOk->setEnabled(m_config.gradeHabilitaOk && m_grade->registroAtual() >= 0);
  });
  // The stretch gives the grid the spare height when it takes the place of the fields.
  principal->addWidget(m_grade, 1);

  m_painelBotoes = new QWidget(this);
  m_painelBotoes->setObjectName(QStringLiteral("PainelBotoes"));
  auto* botoes = new QHBoxLayout(m_painelBotoes);
  botoes->setContentsMargins(0, 0, 0, 0);
  m_btInc = novoBotao(this, botoes, "BtInc", QStringLiteral("&Inclusão"));
  m_btAlt = novoBotao(this, botoes, "BtAlt", QStringLiteral("&Alteração"));
  m_btExc = novoBotao(this, botoes, "BtExc", QStringLiteral("&Exclusão"));
  m_btCons = novoBotao(this, botoes, "BtCons", QStringLiteral("&Consulta"));
  m_btLista = novoBotao(this, botoes, "BtLista", QStringLiteral("&Lista"));
  m_btPesq = novoBotao(this, botoes, "BtPesq", QStringLiteral("&Pesquisa"));
  m_btVoltar = novoBotao(this, botoes, "BtVoltar", QStringLiteral("Voltar"));
  m_btOk = novoBotao(this, botoes, "BtOk", QStringLiteral("&Ok"));
  m_btCancelar = novoBotao(this, botoes, "BtCancelar", QStringLiteral("&Cancelar"));
  m_btAnterior = novoBotao(this, botoes, "BtAnterior", QStringLiteral("A&nterior"));
  m_btProximo = novoBotao(this, botoes, "BtProximo", QStringLiteral("&Próximo"));
  m_btProximo->setLayoutDirection(Qt::RightToLeft);  // glyph on the right
  m_btSair = novoBotao(this, botoes, "BtSair", QStringLiteral("&Sair"));
  // The one operation button that works before the access level is known.
  m_btSair->setEnabled(true);
  m_btVoltar->hide();
  // Voltar is governed by being shown or hidden. BtPesqClick enables it again, since
  // PAplicaNivelZero disables it along with the other push buttons.
  m_btVoltar->setEnabled(true);
  // Anterior and Próximo come and go with the record being consulted; their
  // room stays, so that the window keeps its size and the other buttons their
  // places.
  for (QPushButton* b : {m_btAnterior, m_btProximo}) {
    QSizePolicy p = b->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    b->setSizePolicy(p);
  }
  m_btAnterior->hide();
  m_btProximo->hide();
  m_btVideo = new QToolButton(this);
  m_btVideo->setObjectName(QStringLiteral("btnVideoTrei"));
  m_btVideo->setText(QStringLiteral("?"));
  m_btVideo->setToolTip(QStringLiteral("Conheça o funcionamento desta rotina"));
  m_btVideo->setVisible(!m_config.chaveVideo.isEmpty());
  botoes->addWidget(m_btVideo);
  principal->addWidget(m_painelBotoes);

  m_barraStatus = new QStatusBar(this);
  m_barraStatus->setObjectName(QStringLiteral("BarraStatus"));
  m_barraStatus->setSizeGripEnabled(false);
  m_status = new QLabel(m_barraStatus);
  m_status->setMinimumWidth(50);
  m_barraStatus->addWidget(m_status);
  m_dica = new QLabel(m_barraStatus);
  m_dica->setObjectName(QStringLiteral("DicaStatus"));
  m_dica->hide();
  m_barraStatus->addWidget(m_dica);
  // What has been typed in the open search grid.
  m_textoDigitado = new QLabel(m_barraStatus);
  m_textoDigitado->setObjectName(QStringLiteral("TextoPesquisa"));
  m_textoDigitado->hide();
  m_barraStatus->addWidget(m_textoDigitado, 1);
  principal->addWidget(m_barraStatus);

  connect(m_btInc, &QPushButton::clicked, this, &TFrmCadastro::BtIncClick);
  connect(m_btAlt, &QPushButton::clicked, this, &TFrmCadastro::BtAltClick);
  connect(m_btExc, &QPushButton::clicked, this, &TFrmCadastro::BtExcClick);
  connect(m_btCons, &QPushButton::clicked, this, &TFrmCadastro::BtConsClick);
  connect(m_btLista, &QPushButton::clicked, this, &TFrmCadastro::BtListaClick);
  connect(m_btPesq, &QPushButton::clicked, this, &TFrmCadastro::BtPesqClick);
  connect(m_btVoltar, &QPushButton::clicked, this, &TFrmCadastro::BtVoltarClick);
  connect(m_btOk, &QPushButton::clicked, this, &TFrmCadastro::BtOkClick);
  connect(m_btCancelar, &QPushButton::clicked, this, &TFrmCadastro::BtCancelarClick);
  connect(m_btAnterior, &QPushButton::clicked, this, &TFrmCadastro::BtAnteriorClick);
  connect(m_btProximo, &QPushButton::clicked, this, &TFrmCadastro::BtProximoClick);
  connect(m_btSair, &QPushButton::clicked, this, &TFrmCadastro::BtSairClick);
  connect(m_btVideo, &QToolButton::clicked, this, &TFrmCadastro::btnVideoTreiClick);

  // The list engine: a dot-matrix page of 60 lines by 80 columns, portrait.
  m_motor = new TPrintFast(this);
  m_motor->setObjectName(m_config.nomeMotorLista);
  m_motor->PrinterName = pfEpson9pinos;
  m_motor->QtLines = 60;
  // A starting value: PGeraImpressao puts the configured list width in its place.
  m_motor->PageWidth = 80;
  m_motor->HeaderData.FirstPage = 1;
  m_motor->Windows.Font = QFont(QStringLiteral("Courier New"));
  m_motor->Windows.LineSpace = 20;
  m_motor->Windows.PrintForWindows = false;
  m_motor->Windows.Orientation = TPrintWin::poPortrait;
}

// ------------------------------------------------------------------ fields

void TFrmCadastro::setCampoChave(QLineEdit* edit)
{
  m_chave = edit;
  // A width of zero or less leaves the length of the key unlimited here.
  if (m_config.larguraChave > 0) edit->setMaxLength(m_config.larguraChave);
  if (!m_config.chaveNumerica)
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
      // Upper case is applied while typing. setText sends the cursor to the end, so its position
      // is put back, or typing in the middle of the text would jump. setText does not emit
      // textEdited, so this does not call itself.
      if (t != t.toUpper()) {
        const int p = edit->cursorPosition();
        edit->setText(t.toUpper());
        edit->setCursorPosition(p);
      }
    });
  // The key is a field like the others, but with its own reader: what is saved is the completed
  // code from FChaveDigitada and not the raw text. Having a reader also keeps it out of the column
  // limits set in PInicializa.
  adicionaCampo({m_config.camposChave.value(0), edit, true, false, [this] { return FValidaChave(); },
                 [this] { return QVariant(FChaveDigitada()); }, {}});
}

void TFrmCadastro::setCampoDescricao(QLineEdit* edit, const QString& coluna)
{
  m_descricao = edit;
  connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    if (t != t.toUpper()) {
      const int p = edit->cursorPosition();
      edit->setText(t.toUpper());
      edit->setCursorPosition(p);
    }
  });
  // No reader of its own, so lerCampo trims the text and PInicializa limits its length to the
  // column.
  adicionaCampo({coluna, edit, true, true, [this] { return FValidaDescricao(); }, {}, {}});
}

void TFrmCadastro::adicionaCampo(const TCampoCadastro& campo)
{
  // The order of registration counts: FValidaTudo checks the fields in it, and a change puts the
  // focus on the first enabled one. The list keeps a plain pointer, so the control must live as
  // long as the form uses its fields.
  m_campos.append(campo);
  campo.controle->setEnabled(false);
}

const TCampoCadastro* TFrmCadastro::campoDoControle(const QWidget* w) const
{
  // Climbs from the widget to its parents, so the focus on an inner part of a composite control
  // still finds its field. The pointer returned goes into m_campos and holds only while that list
  // is unchanged.
  for (const TCampoCadastro& c : m_campos)
    for (const QWidget* p = w; p; p = p->parentWidget())
      if (p == c.controle) return &c;
  return nullptr;
}

QVariant TFrmCadastro::lerCampo(const TCampoCadastro& c) const
{
  // The field's own reader comes first. After it the order of the tests matters: TNumEdit is tried
  // before QLineEdit and TComboLookup before QComboBox, so that the particular control gives its
  // value and not just its text.
  if (c.ler) return c.ler();
  if (auto* n = qobject_cast<TNumEdit*>(c.controle)) return n->Value();
  if (auto* e = qobject_cast<QLineEdit*>(c.controle)) return e->text().trimmed();
  if (auto* m = qobject_cast<QPlainTextEdit*>(c.controle)) return m->toPlainText();
  if (auto* k = qobject_cast<QCheckBox*>(c.controle)) return k->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  if (auto* l = qobject_cast<TComboLookup*>(c.controle)) return l->KeyValue();
  if (auto* b = qobject_cast<QComboBox*>(c.controle)) {
    const QVariant d = b->currentData();
    // Items without data are saved by their text; mostrarCampo looks them up in the same way.
    return d.isValid() ? d : QVariant(b->currentText());
  }
  // A control of no known kind gives an invalid value, so such a field needs its own reader.
  return {};
}

void TFrmCadastro::mostrarCampo(const TCampoCadastro& c, const QVariant& v)
{
  if (c.mostrar) return c.mostrar(v);
  if (auto* n = qobject_cast<TNumEdit*>(c.controle)) {
    // A null empties the number instead of showing zero, which would look like a stored value.
    if (v.isNull()) n->clear();
    else n->setValue(v.toDouble());
  } else if (auto* e = qobject_cast<QLineEdit*>(c.controle)) {
    PMostraTextoInteiro(e, v.toString());
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(c.controle)) {
    m->setPlainText(v.toString());
  } else if (auto* k = qobject_cast<QCheckBox*>(c.controle)) {
    // Only S ticks the box; null and any other text untick it, and lerCampo would then save N.
    k->setChecked(v.toString() == u"S");
  } else if (auto* l = qobject_cast<TComboLookup*>(c.controle)) {
    l->setKeyValue(v);
  } else if (auto* b = qobject_cast<QComboBox*>(c.controle)) {
    // The item is looked for by its data and then by its text. A null, or a value not in the list,
    // leaves the box with no selection.
    int i = v.isNull() ? -1 : b->findData(v);
    if (i < 0 && !v.isNull()) i = b->findText(v.toString());
    b->setCurrentIndex(i);
  }
}

QString TFrmCadastro::FChaveDigitada() const
{
  if (!m_chave) return {};
  const QString t = m_chave->text().trimmed();
  // With a width of 4, a typed 7 becomes 0007. An empty key stays empty, so that the test for a
  // blank key still recognises it.
  if (m_config.chaveNumerica && m_config.larguraChave > 0 && !t.isEmpty()) return FZeroEsquerda(t, m_config.larguraChave);
  return m_config.chaveNumerica ? t : t.toUpper();
}

void TFrmCadastro::PCamposEnabled()
{
  const bool alteracao = m_opcao != u"I";
  for (const TCampoCadastro& c : m_campos) {
    // Each operation decides the state of the key by itself, because it depends on whether a row
    // has already been found.
    if (c.controle == m_chave) continue;
    c.controle->setEnabled(alteracao ? c.naAlteracao : c.naInclusao);
  }
}

void TFrmCadastro::PCamposNaoEnabled()
{
  for (const TCampoCadastro& c : m_campos) c.controle->setEnabled(false);
}

void TFrmCadastro::PCamposVisiveis()
{
  if (QWidget* r = rolagemDosCampos(m_painel)) r->show();
  m_painel->show();
  for (const TCampoCadastro& c : m_campos) c.controle->show();
}

void TFrmCadastro::PCamposNaoVisiveis()
{
  m_painel->hide();
  // The scrolling part must go too, or it would keep its room in the layout above the grid.
  if (QWidget* r = rolagemDosCampos(m_painel)) r->hide();
}

void TFrmCadastro::PCamposLimpa()
{
  // Clearing means showing an invalid value, so a field's own mostrar has to accept one.
  for (const TCampoCadastro& c : m_campos) mostrarCampo(c, QVariant());
}

void TFrmCadastro::PMostraDados()
{
  for (const TCampoCadastro& c : m_campos) {
    // A field tied to no column has nothing to read from the row and keeps what it shows.
    if (c.coluna.isEmpty()) continue;
    mostrarCampo(c, m_tabela->valor(c.coluna));
  }
}

QVariantMap TFrmCadastro::FValoresCampos()
{
  QVariantMap r;
  // Names go in upper case because FGravaRegistro looks up the key columns by their upper case
  // names.
  for (const TCampoCadastro& c : m_campos)
    if (!c.coluna.isEmpty()) r.insert(c.coluna.toUpper(), lerCampo(c));
  return r;
}

QString TFrmCadastro::FChaveIntegracao()
{
  QStringList partes;
  // Key values 01 and 0007 give 01;0007. They come from the table's current row, so callers must
  // have placed the table on the right row first.
  for (const QVariant& v : m_tabela->chaveAtual()) partes << v.toString();
  return partes.join(u';');
}

// ------------------------------------------------------------------ states

void TFrmCadastro::PInicializa()
{
  // Called once the fields are registered: those added later would miss the column limits below.
  // Until the table is open, FormActivate does nothing.
  m_tabela->Open();
  // A text field read as typed holds no more than its column: what the user
  // types is what is saved.
  QList<TCampoColuna> textos;
  // Fields with a reader are left out because what they save may not be the text typed.
  for (const TCampoCadastro& c : m_campos)
    if (!c.ler && !c.coluna.isEmpty()) textos.append({c.controle, c.coluna});
  PLimitaCamposAsColunas(m_tabela->conexao(), m_config.tabela, textos);
  m_opcao.clear();
  PCamposNaoEnabled();
  HabilitaOpcao();
}

QString TFrmCadastro::FNivelAcessoTela() const
{
  return TServicosJanelas::FNivelAcesso(m_config.nomeJanela.toUpper());
}

QString TFrmCadastro::statusTexto() const { return m_status->text(); }
QString TFrmCadastro::dicaTexto() const { return m_dica->text(); }

void TFrmCadastro::setStatus(const QString& texto)
{
  m_status->setText(texto);
  // A new status drops the old hint, so a hint must be set after the status it goes with.
  setDica(QString());
}

void TFrmCadastro::setDica(const QString& texto)
{
  m_dica->setText(texto);
  m_dica->setVisible(!texto.isEmpty());
}

// Null when no push button has that name.
QPushButton* TFrmCadastro::botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

void TFrmCadastro::PAplicaNivelZero()
{
  // Reaches push buttons anywhere inside the window, those a derived form adds included. Tool
  // buttons, such as the video one, keep their state.
  for (QAbstractButton* b : findChildren<QAbstractButton*>())
    if (qobject_cast<QPushButton*>(b)) b->setEnabled(false);
}

void TFrmCadastro::HabilitaOpcao()
{
  // With ociosoMantemOpcao the letter and the row flag survive the return to idle, and code that
  // wants them gone has to clear them itself, as FTeclaEsc does.
  if (!m_config.ociosoMantemOpcao) {
    m_opcao.clear();
    m_registroSelecionado = false;
  }
  m_btOk->setEnabled(false);
  m_btCancelar->setEnabled(false);
  m_btAnterior->setEnabled(false);
  m_btProximo->setEnabled(false);
  m_btAnterior->hide();
  m_btProximo->hide();
  POpVisiveis();
  m_btVoltar->hide();
  setStatus(QString());
  // Comes last because it puts the focus on a button, which has to be visible by then.
  PHabilitaPorNivel();
}

void TFrmCadastro::PHabilitaPorNivel()
{
  const QString nivel = FNivelAcessoTela();
  // Level 3 does everything; level 2 does the same but for deleting; level 1 consults and
  // searches; any other value, an empty one included, gets no operation at all.
  const bool inclui = nivel == u"3" || nivel == u"2";
  const bool consulta = inclui || nivel == u"1";
  m_btInc->setEnabled(inclui);
  m_btAlt->setEnabled(inclui);
  m_btExc->setEnabled(nivel == u"3");
  m_btCons->setEnabled(consulta);
  m_btPesq->setEnabled(consulta);
  m_btLista->setEnabled(inclui);
  if (inclui) m_btInc->setFocus();
  else if (consulta) m_btCons->setFocus();
  else PAplicaNivelZero();
}

void TFrmCadastro::PTestaPermissao()
{
  // With a row on display only these two operations can follow directly, so the others are left as
  // the caller set them.
  const QString nivel = FNivelAcessoTela();
  m_btAlt->setEnabled(nivel == u"3" || nivel == u"2");
  m_btExc->setEnabled(nivel == u"3");
}

void TFrmCadastro::PDesabOp()
{
  // Ok is left out because its state depends on the selected row, which sincronizaGrade checks.
  for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btCons, m_btPesq, m_btLista, m_btCancelar}) b->setEnabled(false);
}

void TFrmCadastro::POpVisiveis()
{
  // Shows the buttons without enabling them. Ok, Anterior and Próximo are missing because each
  // state decides about them separately.
  for (QPushButton* b : {m_btInc, m_btExc, m_btCons, m_btPesq, m_btAlt, m_btSair, m_btLista, m_btCancelar}) b->show();
  m_btVideo->setVisible(!m_config.chaveVideo.isEmpty());
}

void TFrmCadastro::POpNaoVisiveis()
{
  for (QPushButton* b : {m_btInc, m_btExc, m_btCons, m_btPesq, m_btAlt, m_btSair, m_btLista, m_btCancelar}) b->hide();
  m_btVideo->hide();
}

bool TFrmCadastro::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  // Read again so that rows added or removed by other workstations count. True means that the
  // operation must stop and that the user has already been told why.
  m_tabela->Refresh();
  if (!m_tabela->IsEmpty()) return false;
  if (operacao == TOperacaoCadastro::Pesquisa && !m_config.msgTabelaVaziaPesquisa.isEmpty()) {
    TMessageUtil::FPergunta(TTipoMensagem::Alerta, TBotoesMensagem::Ok, m_config.tituloTabelaVaziaPesquisa,
                            m_config.msgTabelaVaziaPesquisa, TRespostaMensagem::Ok);
    return true;
  }
  // Search and change may have texts of their own; when theirs is empty the general one is used.
  const bool alteracao = operacao == TOperacaoCadastro::Alteracao;
  const QString& msg = alteracao && !m_config.msgTabelaVaziaAlteracao.isEmpty() ? m_config.msgTabelaVaziaAlteracao
                                                                                : m_config.msgTabelaVazia;
  TMessageUtil::FAlerta(msg);
  return true;
}

void TFrmCadastro::PExecutaOpcao()
{
  // While an operation runs no other can be started: it has to end or be cancelled first.
  m_btCancelar->setEnabled(true);
  for (QPushButton* b : {m_btAlt, m_btExc, m_btCons, m_btPesq, m_btInc, m_btLista}) b->setEnabled(false);
  // The key opens for every operation; the change of a row on display closes it again below.
  if (m_chave) m_chave->setEnabled(true);

  if (m_opcao == u"I") {
    PCamposEnabled();
    setStatus(QStringLiteral("Inclusão"));
    // When the option is off, the values already in the fields stay as a starting point for the
    // new record.
    if (m_config.inclusaoLimpaCampos) PCamposLimpa();
    m_btOk->setEnabled(true);
    TMessageUtil::PFoco(m_chave);
  } else if (m_opcao == u"A") {
    setStatus(QStringLiteral("Alteração"));
    m_btOk->setEnabled(true);
    // With a row on display there is no key to ask for, so its fields open at once. Otherwise only
    // the key opens, and FValidaChave opens the rest when it finds the row.
    if (m_registroSelecionado) {
      if (m_chave) m_chave->setEnabled(false);
      PCamposEnabled();
      m_btAnterior->setEnabled(false);
      m_btProximo->setEnabled(false);
      for (const TCampoCadastro& c : m_campos)
        if (c.controle != m_chave && c.controle->isEnabled()) {
          TMessageUtil::PFoco(c.controle);
          break;
        }
    } else {
      PCamposLimpa();
      for (const TCampoCadastro& c : m_campos)
        if (c.controle != m_chave) c.controle->setEnabled(false);
      TMessageUtil::PFoco(m_chave);
    }
  } else if (m_opcao == u"E") {
    setStatus(QStringLiteral("Exclusão"));
    // A row on display goes straight to the confirmation. Without one the window waits for a key,
    // and FValidaChave starts the deletion when it is found.
    if (m_registroSelecionado) {
      PExclui(false);
    } else {
      PCamposLimpa();
      for (const TCampoCadastro& c : m_campos)
        if (c.controle != m_chave) c.controle->setEnabled(false);
      m_btOk->setEnabled(true);
      TMessageUtil::PFoco(m_chave);
    }
  } else if (m_opcao == u"C") {
    setStatus(QStringLiteral("Consulta"));
    if (m_config.consultaLimpaCampos) PCamposLimpa();
    // Consulting opens the key alone; FValidaChave fills the other fields, still disabled.
    for (const TCampoCadastro& c : m_campos)
      if (c.controle != m_chave) c.controle->setEnabled(false);
    m_btOk->setEnabled(m_config.consultaHabilitaOk);
    TMessageUtil::PFoco(m_chave);
  }
}

void TFrmCadastro::setOrdemPesquisa(const QStringList& ordem)
{
  m_config.ordemPesquisa = ordem;
  // The search column follows the new order, replacing one that was configured separately. The
  // rows themselves are reordered when BtPesqClick next applies the order.
  m_config.campoPesquisa = ordem.isEmpty() ? m_config.camposChave.value(0) : ordem[0];
}

void TFrmCadastro::ProximoCod()
{
  // Without a configured first code the user types the key and no proposal is made.
  if (m_config.primeiroCodigo.isEmpty() || !m_chave) return;
  // Key order makes the last row the one with the highest code. With a last code of 0041 and a
  // width of 4 the proposal is 0042; an empty table gives primeiroCodigo.
  m_tabela->setOrdem({});
  m_tabela->Refresh();
  QString proposta = m_config.primeiroCodigo;
  if (!m_tabela->IsEmpty()) {
    m_tabela->Last();
    const QString ultimo = m_tabela->texto(m_config.camposChave.value(0)).trimmed();
    if (!ultimo.isEmpty()) proposta = FZeroEsquerda(QString::number(ultimo.toLongLong() + 1), m_config.larguraChave);
  }
  m_chave->setText(proposta);
  if (m_descricao) m_descricao->clear();
  TMessageUtil::PFoco(m_chave);
}

bool TFrmCadastro::FValidaChave()
{
  // A disabled key has already been accepted or is not being asked for. This is what lets Ok save
  // a change without looking for the row again.
  if (!m_chave || !m_chave->isEnabled()) return true;
  // Gives back false every time, so a refusal and the return fit in one statement.
  const auto recusa = [this](const QString& msg, bool limpa) {
    TMessageUtil::FAlerta(msg);
    if (limpa) m_chave->clear();
    TMessageUtil::PFoco(m_chave);
    return false;
  };
  QString codigo = m_chave->text().trimmed();
  if (codigo.isEmpty()) return recusa(m_config.msgChaveBranco, m_config.limpaChaveBranco);
  codigo = FChaveDigitada();
  // The completed code goes back to the field, so the user sees the value that is actually looked
  // for.
  m_chave->setText(codigo);
  if (m_config.chaveNumerica && !FEhInteiro(codigo)) return recusa(m_config.msgChaveInvalida, true);

  // Fresh rows in key order, so that a record just added or removed elsewhere is taken into
  // account.
  m_tabela->setOrdem({});
  m_tabela->Refresh();
  const bool achou = m_tabela->Locate(QVariantList{codigo});
  // Not finding the key is what a new record needs; for the other operations it is a refusal. The
  // next line is the reverse case.
  if (!achou) return m_opcao == u"I" ? true : recusa(m_config.msgChaveNaoCadastrada, true);
  if (m_opcao == u"I") return recusa(m_config.msgChaveJaCadastrada, true);

  PMostraDados();
  if (m_opcao == u"E") {
    // The deletion asks its own question, so Ok has nothing left to confirm.
    m_btOk->setEnabled(false);
    PExclui(false);
  } else if (m_opcao == u"A") {
    // An open field besides the key means that the change is already under way.
    bool editando = false;
    for (const TCampoCadastro& c : m_campos)
      if (c.controle != m_chave && c.naAlteracao && c.controle->isEnabled()) editando = true;
    if (!editando) {
      PCamposEnabled();
      m_chave->setEnabled(false);
      for (const TCampoCadastro& c : m_campos)
        if (c.controle != m_chave && c.controle->isEnabled()) {
          TMessageUtil::PFoco(c.controle);
          break;
        }
      m_btOk->setEnabled(true);
      // False although the key is good: this step only loaded the row. When it was Ok that ran the
      // check, BtOkClick stops here instead of saving a record the user has not changed yet.
      return false;
    }
  } else if (m_opcao == u"C") {
    // The consulted row becomes the row on display: the key closes, navigation opens, and the flag
    // set at the end lets Alteração and Exclusão act on it without asking for a key.
    m_btOk->setEnabled(false);
    m_btAnterior->setEnabled(true);
    m_btProximo->setEnabled(true);
    m_btAnterior->show();
    m_btProximo->show();
    PTestaPermissao();
    PCamposNaoEnabled();
    TMessageUtil::PFoco(m_btProximo);
    m_registroSelecionado = true;
  }
  return true;
}

bool TFrmCadastro::FValidaDescricao()
{
  // Passes when there is no description, when it is disabled or when it has text. Spaces alone
  // count as blank.
  if (!m_descricao || !m_descricao->isEnabled() || !m_descricao->text().trimmed().isEmpty()) return true;
  TMessageUtil::FAlerta(m_config.msgDescricaoBranco);
  TMessageUtil::PFoco(m_descricao);
  return false;
}

bool TFrmCadastro::FValidaTudo()
{
  // Stops at the first refusal, so the user gets one message and the focus stays on the field that
  // caused it.
  for (const TCampoCadastro& c : m_campos)
    if (c.validar && !c.validar()) return false;
  return true;
}

// ------------------------------------------------------------------ buttons

void TFrmCadastro::BtIncClick()
{
  m_opcao = QStringLiteral("I");
  PExecutaOpcao();
  if (m_config.inclusaoLimpaCampos) PCamposLimpa();
  // Last, because clearing the fields would wipe the proposed code.
  ProximoCod();
}

bool TFrmCadastro::FLinhaExibidaRemovida(const QVariantList& chave, const QString& mensagem)
{
  // Finding the row also puts the table back on it after the refresh, and the operation that
  // follows relies on that. With no row on display there is nothing to check.
  if (!m_registroSelecionado || chave.isEmpty() || m_tabela->Locate(chave)) return false;
  TMessageUtil::FAlerta(mensagem);
  BtCancelarClick();
  return true;
}

void TFrmCadastro::BtAltClick()
{
  // The row on display, as the user sees it; the check below reads the table again.
  const QVariantList exibida = m_registroSelecionado ? m_tabela->chaveAtual() : QVariantList();
  if (FTabelaVaziaRecusada(TOperacaoCadastro::Alteracao)) return;
  if (FLinhaExibidaRemovida(exibida, kRegistroRemovido)) return;
  m_opcao = QStringLiteral("A");
  PExecutaOpcao();
}

void TFrmCadastro::BtExcClick()
{
  const QVariantList exibida = m_registroSelecionado ? m_tabela->chaveAtual() : QVariantList();
  if (FTabelaVaziaRecusada(TOperacaoCadastro::Exclusao)) return;
  if (FLinhaExibidaRemovida(exibida, kRegistroJaExcluido)) return;
  m_opcao = QStringLiteral("E");
  PExecutaOpcao();
}

void TFrmCadastro::BtConsClick()
{
  if (FTabelaVaziaRecusada(TOperacaoCadastro::Consulta)) return;
  m_opcao = QStringLiteral("C");
  PExecutaOpcao();
}

void TFrmCadastro::BtOkClick()
{
  // With the grid open Ok means choosing a row; the hidden fields are not validated.
  if (m_grade->isVisible()) {
    if (m_grade->registroAtual() >= 0) Voltacons();
    return;
  }
  // In a deletion, or in the first step of a change, the real work happens in here, through the
  // key's check.
  if (!FValidaTudo()) return;
  if (m_opcao == u"I") {
    // A failed save leaves the fields as typed, so the user can correct them and try again.
    if (!FGravaRegistro(QStringLiteral("I"))) {
      setDica(QString());
      return;
    }
    PCamposLimpa();  // saved: the fields start empty again, whatever Inclusão keeps
    PExecutaOpcao();
    // The inclusion goes on with the next code, so several records can be entered in a row.
    ProximoCod();
  } else if (m_opcao == u"A") {
    if (!FGravaRegistro(QStringLiteral("A"))) {
      setDica(QString());
      return;
    }
    // A change that began on a displayed row goes back to showing it; one that began with a typed
    // key asks for the next key. FGravaRegistro has left the table on the saved row, which
    // Voltacons then shows.
    if (m_registroSelecionado) {
      Voltacons();
      setStatus(QStringLiteral("Consulta"));
    } else {
      PExecutaOpcao();
    }
  } else if (m_opcao == u"E") {
    // The row was already handled by PExclui during validation; this only prepares the window for
    // what comes next.
    if (m_registroSelecionado) Voltacons();
    else PExecutaOpcao();
  }
}

void TFrmCadastro::BtCancelarClick()
{
  // Cleared here because HabilitaOpcao leaves the flag alone when ociosoMantemOpcao is on.
  m_registroSelecionado = false;
  m_textoPesquisa.clear();
  m_grade->hide();
  // After the grid is hidden, since the visibility of the text follows the grid's.
  mostraTextoPesquisa();
  PCamposVisiveis();
  PCamposNaoEnabled();
  PCamposLimpa();
  m_tabela->setOrdem({});
  HabilitaOpcao();
}

void TFrmCadastro::BtSairClick() { close(); }

void TFrmCadastro::PNavega(bool proximo)
{
  if (FTabelaVaziaRecusada(proximo ? TOperacaoCadastro::Proximo : TOperacaoCadastro::Anterior)) return;
  // Navigation goes round: beyond the last row it beeps and shows the first, and before the first
  // it shows the last.
  if (!(proximo ? m_tabela->Next() : m_tabela->Prior())) {
    QApplication::beep();
    proximo ? m_tabela->First() : m_tabela->Last();
  }
  PCamposNaoEnabled();
  PMostraDados();
}

void TFrmCadastro::BtAnteriorClick() { PNavega(false); }
void TFrmCadastro::BtProximoClick() { PNavega(true); }

// ------------------------------------------------------------------ search grid

void TFrmCadastro::sincronizaGrade()
{
  // A negative RecNo means no current row, and the grid then keeps its selection.
  if (m_tabela->RecNo() >= 0) m_grade->setRegistroAtual(m_tabela->RecNo());
  if (m_grade->isVisible()) m_btOk->setEnabled(m_config.gradeHabilitaOk && m_grade->registroAtual() >= 0);
  mostraTextoPesquisa();
}

void TFrmCadastro::mostraTextoPesquisa()
{
  m_textoDigitado->setText(QStringLiteral("Localizar: ") + m_textoPesquisa);
  m_textoDigitado->setVisible(m_grade->isVisible());
}

void TFrmCadastro::BtPesqClick()
{
  if (FTabelaVaziaRecusada(TOperacaoCadastro::Pesquisa)) return;
  m_textoPesquisa.clear();
  m_opcao = QStringLiteral("P");
  // Makes Esc behave as Voltar while the grid is open.
  m_registroSelecionado = true;
  setStatus(QStringLiteral("Pesquisa"));
  // The rows are put in search order before the grid appears, starting from the first one.
  m_tabela->setOrdem(m_config.ordemPesquisa);
  m_tabela->First();
  POpNaoVisiveis();
  if (m_config.gradeSoVoltar)
    for (QPushButton* b : {m_btOk, m_btAnterior, m_btProximo}) b->hide();
  PCamposNaoVisiveis();
  PDesabOp();
  m_btVoltar->setEnabled(true);
  m_btVoltar->show();
  m_grade->show();
  // The grid must already be visible: Ok and the typed text are updated according to that.
  sincronizaGrade();
  m_grade->setFocus();
}

void TFrmCadastro::Voltacons()
{
  // The grid's row number counts in the search order, so the table has to move to that row before
  // setOrdem goes back to key order; afterwards the same number could be another record. With the
  // grid closed the table's current row is shown.
  if (m_grade->isVisible() && m_grade->registroAtual() >= 0) m_tabela->setRecNo(m_grade->registroAtual());
  m_textoPesquisa.clear();
  setStatus(QStringLiteral("Consulta"));
  m_tabela->setOrdem({});
  PCamposVisiveis();
  PCamposNaoEnabled();
  PMostraDados();
  POpVisiveis();
  m_btOk->show();
  // Opens Alteração and Exclusão according to the level, now that there is a row for them to act
  // on.
  PTestaPermissao();
  m_grade->hide();
  mostraTextoPesquisa();
  m_btVoltar->hide();
  m_btCancelar->setEnabled(true);
  m_btOk->setEnabled(false);
  m_btAnterior->setEnabled(true);
  m_btProximo->setEnabled(true);
  m_btAnterior->show();
  m_btProximo->show();
  // After Próximo has been shown and enabled, because a hidden or disabled button cannot take the
  // focus.
  TMessageUtil::PFoco(m_btProximo);
  for (QPushButton* b : {m_btInc, m_btPesq, m_btLista, m_btCons}) b->setEnabled(false);
  // The letter stays P although the status says Consulta; Alteração and Exclusão put in their own
  // when pressed.
  m_opcao = QStringLiteral("P");
  m_registroSelecionado = true;
}

void TFrmCadastro::BtVoltarClick()
{
  m_textoPesquisa.clear();
  if (!m_config.ociosoMantemOpcao) m_opcao.clear();
  m_registroSelecionado = false;
  m_grade->hide();
  mostraTextoPesquisa();
  POpVisiveis();
  m_btVoltar->hide();
  m_btOk->show();
  PCamposVisiveis();
  // With the option off, the fields keep the values they had before the search.
  if (m_config.voltarLimpaCampos) {
    PCamposNaoEnabled();
    PCamposLimpa();
  }
  m_tabela->setOrdem({});
  HabilitaOpcao();
}

bool TFrmCadastro::trataTeclaGrade(QKeyEvent* tecla)
{
  switch (tecla->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    Voltacons();
    return true;
  case Qt::Key_Delete:
    // The grid deletes only for those whom the Exclusão button serves.
    if (m_config.gradeExclui && FNivelAcessoTela() == u"3" && m_grade->registroAtual() >= 0) {
      // PExclui works on the table's current row, so the table first moves to the one highlighted
      // in the grid.
      m_tabela->setRecNo(m_grade->registroAtual());
      PMostraDados();
      PExclui(true);
      sincronizaGrade();
    }
    // Delete is consumed even when nothing may be deleted.
    return true;
  case Qt::Key_Escape:
  case Qt::Key_Up:
  case Qt::Key_Down:
    // Moving by hand starts a new search text. Returning false lets the grid move its selection
    // and lets Esc go on its way.
    m_textoPesquisa.clear();
    mostraTextoPesquisa();
    return false;
  case Qt::Key_Backspace:
    // Shortens the text without searching again: the selected row stays until the next character.
    m_textoPesquisa.chop(1);
    mostraTextoPesquisa();
    return true;
  default:
    break;
  }
  const QString texto = tecla->text();
  // Keys without printable text and combinations with Ctrl or Alt are left to the grid, so
  // shortcuts do not end up in the search.
  if (texto.isEmpty() || !texto[0].isPrint() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  // The typed text grows with each character, found or not: the nearest row
  // at or after it (the first row when nothing is).
  m_textoPesquisa += texto;
  m_tabela->FindNearest(m_config.campoPesquisa, m_textoPesquisa);
  sincronizaGrade();
  return true;
}

bool TFrmCadastro::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_grade && evento->type() == QEvent::KeyPress) {
    if (trataTeclaGrade(static_cast<QKeyEvent*>(evento))) return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TFrmCadastro::event(QEvent* evento)
{
  const bool r = TFrmBasico::event(evento);
  // Qt sends this when the contents need another size, for instance when the grid replaces the
  // fields.
  if (evento->type() == QEvent::LayoutRequest) PAjustaTamanho();
  return r;
}

void TFrmCadastro::PAjustaTamanho()
{
  if (!layout() || !isVisible()) return;
  // The pending layout is worked out now, otherwise minimumSizeHint could still describe the old
  // contents.
  layout()->activate();
  // As an MDI child its frame follows the contents (TFrmBasico); a window of
  // its own grows itself.
  if (qobject_cast<QMdiSubWindow*>(parentWidget())) return;
  // The window grows and does not shrink: at 600 by 400 with a minimum of 640 by 380 the
  // difference is 40 and -20, the negative part becomes 0, and the new size is 640 by 400.
  const QSize falta = (minimumSizeHint() - size()).expandedTo(QSize(0, 0));
  if (falta.isNull()) return;
  resize(size() + falta);
}

void TFrmCadastro::changeEvent(QEvent* evento)
{
  TFrmBasico::changeEvent(evento);
  // As an MDI child the window is activated by its MDI area (see showEvent):
  // a message box closing gives the activation back to the main window, not
  // to this one. A window of its own is activated when it becomes active.
  if (evento->type() != QEvent::ActivationChange || m_mdi) return;
  const bool ativa = isActiveWindow();
  // Only the passage from inactive to active counts; m_ativa keeps a repeated event from running
  // the activation twice.
  if (ativa && !m_ativa) FormActivate();
  m_ativa = ativa;
}

void TFrmCadastro::FormActivate()
{
  if (!m_tabela->Active()) return;
  // Decides when coming back to the window returns it to idle. SemModo does so when no operation
  // is running, ChaveDesabilitada when the key is not open for typing, and Sempre each time, even
  // with an operation under way.
  switch (m_config.ativacao) {
  case TConfigCadastro::TAtivacao::SemModo:
    if (m_opcao.isEmpty()) HabilitaOpcao();
    break;
  case TConfigCadastro::TAtivacao::ChaveDesabilitada:
    if (!m_chave || !m_chave->isEnabled()) HabilitaOpcao();
    break;
  case TConfigCadastro::TAtivacao::Sempre:
    HabilitaOpcao();
    break;
  }
}

// ------------------------------------------------------------------ keyboard

bool TFrmCadastro::clicaSeHabilitado(QPushButton* b)
{
  // A function key does what its button could do at that moment, so the access level and the
  // current state hold for the keyboard too.
  if (!b->isEnabled() || !b->isVisible()) return false;
  b->click();
  return true;
}

bool TFrmCadastro::FTeclaF2() { return clicaSeHabilitado(m_btInc); }
bool TFrmCadastro::FTeclaF3() { return clicaSeHabilitado(m_btAlt); }
bool TFrmCadastro::FTeclaF4() { return clicaSeHabilitado(m_btExc); }
bool TFrmCadastro::FTeclaF5() { return clicaSeHabilitado(m_btCons); }
bool TFrmCadastro::FTeclaF6() { return clicaSeHabilitado(m_btLista); }
bool TFrmCadastro::FTeclaF8() { return clicaSeHabilitado(m_btPesq); }

bool TFrmCadastro::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  // Enter on a button presses it.
  if (auto* b = qobject_cast<QAbstractButton*>(foco); b && isAncestorOf(b)) {
    // A disabled button uses up Enter without doing anything.
    if (b->isEnabled()) b->click();
    return true;
  }
  // Looked up before the base class handles Enter, because by then the focus may be on another
  // field.
  const TCampoCadastro* campo = campoDoControle(foco);
  if (!TFrmBasico::FTeclaEnter()) return false;
  // The field was left with Enter: its exit check runs.
  if (campo && campo->validar) {
    // A copy, so the check does not depend on an element of m_campos while it runs.
    const TCampoCadastro copia = *campo;
    copia.validar();
  }
  return true;
}

bool TFrmCadastro::FTeclaEsc()
{
  if (m_config.ociosoMantemOpcao) {
    if (m_grade->isVisible()) BtVoltarClick();
    else if (m_opcao.isEmpty()) close();
    else {
      // Cancels whatever runs, a row on display included; the letter goes with it.
      m_registroSelecionado = false;
      PCamposNaoEnabled();
      PCamposLimpa();
      m_tabela->setOrdem({});
      HabilitaOpcao();
      // HabilitaOpcao keeps the letter in this mode; cleared here, the next Esc finds the window
      // idle and closes it.
      m_opcao.clear();
    }
    return true;
  }
  // As Voltar with a row on display or the grid open, closing when idle; in
  // every other case back to idle with the fields disabled and cleared.
  if (m_registroSelecionado || m_grade->isVisible()) {
    // Goes on to the clearing below, so Esc empties the fields even where Voltar keeps them.
    BtVoltarClick();
  } else if (m_opcao.isEmpty()) {
    close();
    // Leaves at once, since a window being closed needs no return to idle.
    return true;
  }
  m_registroSelecionado = false;
  PCamposNaoEnabled();
  PCamposLimpa();
  m_tabela->setOrdem({});
  HabilitaOpcao();
  return true;
}

// ------------------------------------------------------------------ deletion and saving

void TFrmCadastro::PExclui(bool daGrade)
{
  // Without a current row there is no key to delete by.
  if (m_tabela->IsEmpty() || m_tabela->RecNo() < 0) return;
  // The row the user is looking at: the deletion goes by its key, whatever
  // happens to the table while the question is on screen.
  const QVariantList chave = m_tabela->chaveAtual();
  // An empty reason means the record is free. Otherwise the reason is shown and the question is
  // not asked.
  const QString motivo = FMotivoEmUso();
  bool excluida = false;
  if (!motivo.isEmpty()) TMessageUtil::FAlerta(motivo);
  else if (TMessageUtil::FConfirmacao(m_config.msgConfirmaExclusao)) excluida = FExcluiRegistro(chave);
  // The grid stays open and trataTeclaGrade brings it up to date, so the fields are left alone.
  if (daGrade) return;
  if (m_registroSelecionado) {
    // Removed by another workstation meanwhile: nothing of it is left to show.
    if (!excluida && !m_tabela->Locate(chave)) {
      BtCancelarClick();
      return;
    }
    // After a refusal or a no, the search by key above has put the table back on the same row.
    // After a deletion, the row the table now stands on is shown.
    Voltacons();
    setStatus(QStringLiteral("Consulta"));
  } else {
    // The letter is still E and no row is on display, so this asks for the next key and does not
    // come back here.
    PExecutaOpcao();
  }
}

void TFrmCadastro::PGravaAuditoria(const QString& acao)
{
  if (m_config.tabelaAuditoria.isEmpty()) return;
  TMovlog m;
  m.SetNometab(m_config.tabelaAuditoria.toUpper());
  // The key is taken from the table's current row, so a deletion must be audited before the row
  // goes.
  m.SetChave(FChaveIntegracao());
  m.SetAcao(TLogBO::FAcao(acaoLog(acao)));
  m.SetUsuario(TSessao::get()->getUsuarioLogado()->GetUsuario());
  m.SetData(QDateTime::currentDateTime());
  m.SetHora(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
  m.SetSistema(TSessao::get()->getCodigoModulo());
  // Written on the table's own connection, so it belongs to the transaction that the caller has
  // open.
  TMovlogDao(m_tabela->conexao()).inserir(m);
}

// The row of a key as it stands now, held by the query (for the integration row).
std::unique_ptr<TConsulta> TFrmCadastro::FLinhaAtual(const QVariantList& chave)
{
  auto q = std::make_unique<TConsulta>(m_tabela->conexao());
  QStringList termos;
  // A key made of CODFIL and CODIGO gives CODFIL = :K_CODFIL AND CODIGO = :K_CODIGO. The values go
  // in as parameters, outside the text of the command.
  for (const QString& c : m_config.camposChave) termos << QStringLiteral("%1 = :K_%1").arg(c.toUpper());
  q->setSQL(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_config.tabela, termos.join(QStringLiteral(" AND "))));
  for (int i = 0; i < m_config.camposChave.size(); ++i)
    q->ParamByName(QStringLiteral("K_") + m_config.camposChave[i].toUpper()).setValue(chave.value(i));
  q->Open();
  return q;
}

bool TFrmCadastro::FExcluiRegistro(const QVariantList& chave)
{
  if (chave.isEmpty()) return false;
  QString recusa;  // why nothing was deleted, shown as a warning
  try {
    // Leaving the block without confirmar undoes everything written in it, so a refusal below
    // needs no cleaning up.
    TTransacao transacao(m_tabela->conexao());
    // The row as the database holds it now, by the confirmed key; its values
    // go to the integration row.
    std::unique_ptr<TConsulta> linha = FLinhaAtual(chave);
    // The search also makes the row current again, which FChaveIntegracao needs for both the
    // integration and the audit rows.
    if (linha->IsEmpty() || !m_tabela->Locate(chave)) recusa = kRegistroJaExcluido;
    // Put in use meanwhile? Checked again where the deletion happens.
    if (recusa.isEmpty()) recusa = FMotivoEmUso();
    if (recusa.isEmpty()) {
      if (IntegracaoAtiva && !m_config.tabelaIntegracao.isEmpty())
        PGravaMvInteg(m_config.tabelaIntegracao, FChaveIntegracao(), QStringLiteral("E"), *linha,
                      m_config.tabelaIntegracao, m_tabela->conexao());
      PGravaAuditoria(QStringLiteral("E"));
      // Removed by someone else between the reading and now: the integration
      // and audit rows go back with the transaction.
      if (!m_tabela->excluir(chave)) recusa = kRegistroJaExcluido;
      else transacao.confirmar();
    }
  } catch (const EErro& e) {
    // Database errors are translated for the user; other errors already carry a readable message.
    TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
    // The transaction has ended by now, so this reads what the database really holds.
    m_tabela->Refresh();
    m_tabela->Locate(chave);
    return false;
  }
  m_tabela->Refresh();
  if (recusa.isEmpty()) return true;
  // The table goes back to the row, if it still exists, before the warning holds up the screen.
  m_tabela->Locate(chave);
  TMessageUtil::FAlerta(recusa);
  return false;
}

bool TFrmCadastro::FGravaRegistro(const QString& acao)
{
  if (acao == u"E") return FExcluiRegistro(m_tabela->chaveAtual());
  QVariantList chave;
  try {
    TTransacao transacao(m_tabela->conexao());
    const QVariantMap valores = FValoresCampos();
    if (acao == u"I") {
      m_tabela->inserir(valores);
      // A new record has no current row yet, so its key comes from the fields, completed as
      // FChaveDigitada gives it.
      for (const QString& c : m_config.camposChave) chave << valores.value(c.toUpper());
    } else {
      // Taken from the row and not from the fields, before the change is written.
      chave = m_tabela->chaveAtual();
      m_tabela->alterar(valores);
    }
    m_tabela->Refresh();
    // A row removed by someone else is not found here, and the exception undoes the whole save.
    if (!m_tabela->Locate(chave)) throw EErro(kRegistroNaoEncontrado);
    if (IntegracaoAtiva && !m_config.tabelaIntegracao.isEmpty()) {
      // Read back after writing, so the integration row carries what was stored and not what was
      // typed.
      std::unique_ptr<TConsulta> linha = FLinhaAtual(chave);
      PGravaMvInteg(m_config.tabelaIntegracao, FChaveIntegracao(), acao, *linha, m_config.tabelaIntegracao,
                    m_tabela->conexao());
    }
    PGravaAuditoria(acao);
    // Last, so that the record, its integration row and its audit row are saved together or not at
    // all.
    transacao.confirmar();
  } catch (const EErro& e) {
    TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
    m_tabela->Refresh();
    // Empty when the failure came before the key was known; there is then no row to return to.
    if (!chave.isEmpty()) m_tabela->Locate(chave);
    return false;
  }
  m_tabela->Refresh();
  // BtOkClick counts on the saved row being current when it goes back to the consultation.
  m_tabela->Locate(chave);
  return true;
}

// ------------------------------------------------------------------ list and video

void TFrmCadastro::BtListaClick()
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(m_config.nomeJanela);
  tela->ShowModal();
  // The print dialog leaves its answer in this global: C gives up, V asks for a preview, and
  // anything else goes on without one.
  if (OpcaoImpressao != u"C") {
    m_motor->SetPreview(OpcaoImpressao == u"V");
    m_motor->PageHeader = true;
    PGeraImpressao();
  }
  show();
  raise();
}

void TFrmCadastro::PGeraImpressao()
{
  THeaderData& h = m_motor->HeaderData;
  h.Title1 = m_config.tituloLista;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = m_config.cabecalhoLista;
  m_motor->PageWidth = m_config.larguraLista;
  // Nothing is read or printed when the configuration is not accepted.
  if (!FConfiguraImpressao(m_motor, m_config.nomeJanela)) return;
  // Every row in primary-key order (or the search grid's), read as the database holds it now.
  TTabelaCadastro linhas(m_tabela->conexao(), m_config.tabela, m_config.camposChave);
  // A table object of its own, so going through the rows moves neither the form's current row nor
  // its order.
  linhas.Open(m_config.listaNaOrdemPesquisa ? m_config.ordemPesquisa : QStringList());
  // An empty table has no current row and skips the loop; the loop advances at its end, where the
  // lack of a next row stops it.
  for (linhas.First(); linhas.RecNo() >= 0; ) {
    for (int i = 0; i < m_config.linhaLista.size(); ++i) {
      const TColunaLista& c = m_config.linhaLista[i];
      const QVariant v = linhas.valor(c.campo);
      m_motor->PrintText({}, c.formatar ? c.formatar(v) : v.toString(), c.posicao, i == m_config.linhaLista.size() - 1);
    }
    if (!linhas.Next()) break;
  }
  m_motor->NewPage();
  m_motor->EndDoc();
}

void TFrmCadastro::btnVideoTreiClick()
{
  if (m_config.chaveVideo.isEmpty()) return;
  try {
    const QString url = FUrlVideoTreinamento(conexao(), m_config.chaveVideo).trimmed();
    // No address registered for the video: the button does nothing and gives no message.
    if (url.isEmpty()) return;
    // Only a web address (http or https with a host) is handed to the desktop.
    if (!FAbreVideoTreinamento(conexao(), m_config.chaveVideo))
      throw EErro(QStringLiteral("O endereço \"") + url +
                  QStringLiteral("\" não pôde ser aberto: apenas endereços http ou https são aceitos."));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar abrir a URL do vídeo\r") + e.mensagem());
  }
}

// ------------------------------------------------------------------ placement

void TFrmCadastro::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Placed once, when the program shows the window; being restored by the window system does not
  // move it. If placing fails, the next showing tries again.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
  QMdiSubWindow* moldura = nullptr;
  for (QWidget* w = parentWidget(); w && !moldura; w = w->parentWidget()) moldura = qobject_cast<QMdiSubWindow*>(w);
  // The flag keeps a later showing from connecting again, which would run FormActivate several
  // times per activation. It also hands activation over from changeEvent to the MDI area.
  if (!m_mdi && moldura && moldura->mdiArea()) {
    m_mdi = true;
    connect(moldura->mdiArea(), &QMdiArea::subWindowActivated, this, [this, moldura](QMdiSubWindow* ativa) {
      if (ativa == moldura) FormActivate();
    });
  }
}

bool PPosicionaJanelaCadastro(QWidget* janela)
{
  QMdiSubWindow* moldura = nullptr;
  for (QWidget* w = janela ? janela->parentWidget() : nullptr; w && !moldura; w = w->parentWidget())
    moldura = qobject_cast<QMdiSubWindow*>(w);
  // False tells showEvent that the window was not placed. Without an MDI frame and a visible main
  // window there is nothing to measure the position by.
  if (!moldura || !moldura->mdiArea()) return false;
  auto* principal = qobject_cast<QMainWindow*>(moldura->mdiArea()->window());
  if (!principal || !principal->isVisible()) return false;
  // A frame nobody has sized yet first takes the size of its contents, because the position is
  // worked out from that size.
  if (!moldura->testAttribute(Qt::WA_Resized)) moldura->adjustSize();

  moldura->move(FPontoSobJanelaPrincipal(principal, moldura->size()));
  return true;
}
