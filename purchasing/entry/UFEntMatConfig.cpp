/*
 * Shows and edits the settings of the material entry: the general options, and for the CT-e import
 * the layout versions, each with its folder and its list of schema files. The versions live in
 * m_conf. PMostraVersoes and PMostraXsds copy it to the two grids, PLeGrades copies the cells
 * back, and m_versaoAtual tells whose schema files the second grid shows. Cells must be read back
 * before m_versaoAtual changes or a grid is redrawn, and m_preenchendo keeps the handlers quiet
 * while the code fills cells. PCarrega comes first, as it also sets the branch that FSalva needs;
 * removed rows are only noted until FSalva.
 */
#include "purchasing/entry/UFEntMatConfig.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace entmat;

namespace {

// A settings grid that can tell whether a cell is being edited and write
// the open editor's text into its cell.
class TGradeConfig : public QTableWidget {
public:
  using QTableWidget::QTableWidget;
  // state() is protected in the Qt view, which is why the grids need a class of their own.
  bool FEditando() const { return state() == QAbstractItemView::EditingState; }
  void PConfirmaEdicao()
  {
    if (!FEditando()) return;
    // The open editor is the grid's descendant that has the focus. If the focus is on the grid
    // itself or elsewhere there is no editor to write from, and nothing is done.
    QWidget* editor = focusWidget();
    if (!editor || editor == this || !isAncestorOf(editor)) return;
    // The text is committed before the editor closes, since closing alone would lose it. NoHint
    // keeps the view from opening another cell.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
};

// The editor of a column that takes only some characters (besides Enter and
// Backspace): the others are not typed at all.
class TDelegadoFiltrado : public QStyledItemDelegate {
public:
  TDelegadoFiltrado(const QString& padrao, QObject* pai) : QStyledItemDelegate(pai), m_padrao(padrao) {}
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    // The validator belongs to the editor and goes away with it. It rules typing only; text put
    // into a cell by other means is cleaned by the cellChanged handlers.
    if (auto* e = qobject_cast<QLineEdit*>(w))
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(m_padrao), e));
    return w;
  }

private:
  QString m_padrao;
};

// The cast is not checked, so the object must be a grid made by fc_grade, as both filtered grids
// are.
TGradeConfig* fc_grade_config(QObject* grade) { return static_cast<TGradeConfig*>(grade); }

QTableWidget* fc_grade(QWidget* pai, const char* nome, const QStringList& colunas)
{
  auto* g = new TGradeConfig(0, int(colunas.size()), pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->setHorizontalHeaderLabels(colunas);
  g->horizontalHeader()->setStretchLastSection(true);
  g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  g->verticalHeader()->hide();
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  return g;
}

QString fc_celula(const QTableWidget* g, int linha, int coluna)
{
  // A cell that was never filled has no item and reads as empty text.
  const QTableWidgetItem* i = g->item(linha, coluna);
  return i ? i->text() : QString();
}

void fc_poe(QTableWidget* g, int linha, int coluna, const QString& texto)
{
  // Either way the table sends cellChanged. Callers that do not want their handler to answer raise
  // m_preenchendo first.
  if (auto* i = g->item(linha, coluna)) i->setText(texto);
  else g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

bool fc_ctrl(const QKeyEvent* k, int tecla)
{
  return (k->modifiers() & Qt::ControlModifier) && k->key() == tecla;
}

// The focus is on the grid or on its cell editor.
bool fc_tem_foco(const QWidget* grade)
{
  const QWidget* f = QApplication::focusWidget();
  return f && (f == grade || grade->isAncestorOf(f));
}

} // namespace

// Builds the controls and their connections without touching the database; the values come with
// PCarrega.
TFEntMatConfig::TFEntMatConfig(QWidget* pai, TConexaoBanco* conexao)
  : QWidget(pai), m_cn(conexao)
{
  setObjectName(QStringLiteral("TFEntMatConfig"));
  m_paginas = new QTabWidget(this);
  m_paginas->setObjectName(QStringLiteral("PageConfiguracoes"));

  // "Gerais"
  auto* gerais = new QWidget(m_paginas);
  gerais->setObjectName(QStringLiteral("TabGerais"));
  auto* lg = new QVBoxLayout(gerais);
  auto* oc = new QGroupBox(QString::fromUtf8("Integração com Ordem de Compras"), gerais);
  oc->setObjectName(QStringLiteral("grbIntegracaoOC"));
  auto* go = new QGridLayout(oc);
  m_obrigatorioOC = new QCheckBox(QString::fromUtf8("Obrigatório OC na entrada de Materiais."), oc);
  m_obrigatorioOC->setObjectName(QStringLiteral("ObrigatorioOCEntMat"));
  m_gerarDocPrev = new QCheckBox(QString::fromUtf8("Gerar documento da previsão de contas a pagar"), oc);
  m_gerarDocPrev->setObjectName(QStringLiteral("GerarDocPrev"));
  const auto radios = [](QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens,
                         QButtonGroup*& grupo) {
    auto* box = new QGroupBox(titulo, pai);
    box->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(box);
    grupo = new QButtonGroup(box);
    // An exclusive group would not let the last marked button be cleared, and an empty setting has
    // to show none. The handler below keeps it to one choice instead.
    grupo->setExclusive(false);
    for (int i = 0; i < itens.size(); ++i) {
      auto* r = new QRadioButton(itens[i], box);
      r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
      // The button's number is its place in the list, starting at 0; PCarrega and FOpcoesDaTela
      // translate the stored options by it.
      grupo->addButton(r, i);
      l->addWidget(r);
    }
    // One choice at most, none allowed (an empty setting shows none).
    QObject::connect(grupo, &QButtonGroup::idToggled, box, [grupo](int id, bool marcado) {
      // Clearing the other buttons sends this signal again with false, and this return ends it
      // there.
      if (!marcado) return;
      for (QAbstractButton* b : grupo->buttons())
        if (grupo->id(b) != id) b->setChecked(false);
    });
    return box;
  };
  go->addWidget(m_obrigatorioOC, 0, 0, 1, 2);
  go->addWidget(radios(oc, "ImportarOCMat", QStringLiteral("Importar OC"), {QStringLiteral("Parcial"), QStringLiteral("Completa")},
                       m_importarOC),
                1, 0);
  go->addWidget(radios(oc, "MatNaoCadOC", QString::fromUtf8("Materiais não cadastrados na OC"),
                       {QStringLiteral("Avisar"), QStringLiteral("Proibir")}, m_matNaoCad),
                1, 1);
  go->addWidget(m_gerarDocPrev, 2, 0, 1, 2);
  m_tolPreco = new TNumEdit(oc);
  m_tolPreco->setObjectName(QStringLiteral("PercTolPrecoOcMat"));
  m_tolPreco->setDecimals(2);
  m_tolQtde = new TNumEdit(oc);
  m_tolQtde->setObjectName(QStringLiteral("PercTolQtdeOcMat"));
  m_tolQtde->setDecimals(2);
  go->addWidget(new QLabel(QString::fromUtf8("% de tolerância sobre o preço dos materiais da OC"), oc), 3, 0);
  go->addWidget(m_tolPreco, 3, 1);
  go->addWidget(new QLabel(QString::fromUtf8("% de tolerância sobre a quantidade dos materiais da OC"), oc), 4, 0);
  go->addWidget(m_tolQtde, 4, 1);
  auto* diversos = new QGroupBox(QStringLiteral("Diversos"), gerais);
  diversos->setObjectName(QStringLiteral("grbDiversos"));
  auto* gd = new QGridLayout(diversos);
  // Small letters are let in because the handler below raises them: "nf" becomes "NF". One
  // validator serves both fields and belongs to their group box.
  auto* maiusculas = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,2}")), diversos);
  m_frete = new QLineEdit(diversos);
  m_frete->setObjectName(QStringLiteral("Frete"));
  m_frete->setMaxLength(2);
  m_frete->setValidator(maiusculas);
  m_codTipoDoc = new QLineEdit(diversos);
  m_codTipoDoc->setObjectName(QStringLiteral("CodTipoDoc"));
  m_codTipoDoc->setMaxLength(2);
  m_codTipoDoc->setValidator(maiusculas);
  for (QLineEdit* e : {m_frete, m_codTipoDoc})
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) e->setText(t.toUpper());
    });
  auto* frete = new QGroupBox(QStringLiteral("Conhecimento de Frete"), diversos);
  auto* lf = new QHBoxLayout(frete);
  lf->addWidget(new QLabel(QStringLiteral("Tipo Doc."), frete));
  lf->addWidget(m_frete);
  gd->addWidget(frete, 0, 0, 1, 2);
  m_mostraTipoDoc = new TComboLookup(diversos);
  m_mostraTipoDoc->setObjectName(QStringLiteral("MostraTipoDoc"));
  m_mostraTipoDoc->setCodigo(m_codTipoDoc);
  // Follows any change of the code, typed or loaded, so the list shows the matching type. An empty
  // code leaves the list without a choice.
  connect(m_codTipoDoc, &QLineEdit::textChanged, m_mostraTipoDoc, [this](const QString& t) {
    m_mostraTipoDoc->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()));
  });
  // A choice in the list is copied while the list has the focus.
  connect(m_mostraTipoDoc, qOverload<int>(&QComboBox::activated), this, [this] {
    if (m_mostraTipoDoc->hasFocus() && !m_mostraTipoDoc->KeyValue().isNull())
      m_codTipoDoc->setText(m_mostraTipoDoc->KeyValue().toString());
  });
  gd->addWidget(new QLabel(QStringLiteral("Tipo Documento a Pagar Padrão"), diversos), 1, 0);
  gd->addWidget(m_codTipoDoc, 1, 1);
  gd->addWidget(m_mostraTipoDoc, 1, 2);
  gd->setColumnStretch(2, 1);
  lg->addWidget(oc);
  lg->addWidget(diversos);
  lg->addStretch(1);
  m_paginas->addTab(gerais, QStringLiteral("Gerais"));

  // "Configurações de importação CT-e"
  auto* cte = new QWidget(m_paginas);
  cte->setObjectName(QStringLiteral("TabConfigImportaCTe"));
  auto* lc = new QHBoxLayout(cte);
  auto* dir = new QGroupBox(QString::fromUtf8("Diretório dos XSD's de validação"), cte);
  auto* ld = new QVBoxLayout(dir);
  m_gridVersoes = fc_grade(dir, "DBGridDirXsd", {QString::fromUtf8("Versão Layout"), QString::fromUtf8("Diretório XSD")});
  ld->addWidget(m_gridVersoes);
  auto* arq = new QGroupBox(QString::fromUtf8("Arquivos de validação"), cte);
  auto* la = new QVBoxLayout(arq);
  m_gridXsd = fc_grade(arq, "DBGridArqValidacao", {QString::fromUtf8("Ordem de Utilização"), QString::fromUtf8("Arquivo XSD")});
  la->addWidget(m_gridXsd);
  for (QGroupBox* g : {dir, arq}) {
    auto* l = static_cast<QVBoxLayout*>(g->layout());
    l->addWidget(new QLabel(QStringLiteral("Para incluir um item pressione < Ctrl+Enter >"), g));
    l->addWidget(new QLabel(QStringLiteral("Para deletar um item pressione < Ctrl+Delete >"), g));
  }
  lc->addWidget(dir, 1);
  lc->addWidget(arq, 1);
  m_paginas->addTab(cte, QString::fromUtf8("Configurações de importação CT-e"));

  m_salvar = new QPushButton(QStringLiteral("&Salvar"), this);
  m_salvar->setObjectName(QStringLiteral("BtSalvarConf"));
  m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  m_cancelar->setObjectName(QStringLiteral("BtCancelarConf"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(m_salvar);
  botoes->addWidget(m_cancelar);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(m_paginas, 1);
  l->addLayout(botoes);

  // A version may hold digits and points, such as "3.00"; the order of a schema file has at most
  // two digits.
  m_gridVersoes->setItemDelegateForColumn(0, new TDelegadoFiltrado(QStringLiteral("[0-9.]*"), m_gridVersoes));
  m_gridXsd->setItemDelegateForColumn(0, new TDelegadoFiltrado(QStringLiteral("[0-9]{0,2}"), m_gridXsd));
  m_gridVersoes->installEventFilter(this);
  m_gridXsd->installEventFilter(this);
  connect(m_gridVersoes, &QTableWidget::currentCellChanged, this, [this](int linha) {
    if (m_preenchendo) return;
    // Read before the row changes: the second grid still shows the old version's files, and after
    // the change they would be written into the new version.
    PLeGrades();
    m_versaoAtual = linha;
    PMostraXsds();
  });
  connect(m_gridVersoes, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
    if (m_preenchendo) return;
    PLeGrades();
    if (coluna != 0) return;
    QString v = fc_celula(m_gridVersoes, linha, 0);
    // Only digits and the point make a version.
    v.remove(QRegularExpression(QStringLiteral("[^0-9.]")));
    if (v != fc_celula(m_gridVersoes, linha, 0)) {
      m_preenchendo = true;
      fc_poe(m_gridVersoes, linha, 0, v);
      m_preenchendo = false;
      PLeGrades();
    }
    // A version already present in another row is emptied, not kept. The blank is written under
    // the guard and reaches m_conf with the next PLeGrades.
    if (auto r = FVerificaVersaoDuplicada(m_conf, linha)) {
      TMessageUtil::FAlerta(r->mensagem);
      m_preenchendo = true;
      fc_poe(m_gridVersoes, linha, 0, QString());
      m_preenchendo = false;
      // Back to the first column, also after the Enter that posted the row.
      m_gridVersoes->setCurrentCell(linha, 0);
      // Repeated once the current event is done, because the Enter that posted the cell may still
      // move the selection. The row may be gone by then, hence the test.
      QMetaObject::invokeMethod(
        this, [this, linha] { if (linha < m_gridVersoes->rowCount()) m_gridVersoes->setCurrentCell(linha, 0); },
        Qt::QueuedConnection);
    }
  });
  connect(m_gridVersoes, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
    if (coluna == 1) PEscolhePasta(linha);
  });
  // Showing the CT-e page reads its settings again.
  connect(m_paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
    // Reading again replaces m_conf and with it any unsaved change in the grids. When
    // PMostraPaginaCTe turns the page to point at a cell this must not happen, and its flag
    // prevents it.
    if (pagina == 1 && !m_mostrandoPagina) PCarregaConfCTeImportacao();
  });
  // Entering a column of the schema files needs the version's folder.
  connect(m_gridXsd, &QTableWidget::currentCellChanged, this, [this](int, int coluna, int, int colunaAnterior) {
    // Moving up or down within a column gives no warning, nor does the grid losing its current
    // cell, which comes as column -1.
    if (m_preenchendo || coluna < 0 || coluna == colunaAnterior) return;
    if (FSemDiretorio()) PAvisaSemDiretorio();
  });
  connect(m_gridXsd, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
    if (m_preenchendo) return;
    if (coluna == 0) {
      QString o = fc_celula(m_gridXsd, linha, 0);
      o.remove(QRegularExpression(QStringLiteral("[^0-9]")));
      if (o != fc_celula(m_gridXsd, linha, 0)) {
        m_preenchendo = true;
        // Cleaned text is cut to two digits: "1a234" gives "1234" and then "12".
        fc_poe(m_gridXsd, linha, 0, o.left(2));
        m_preenchendo = false;
      }
    }
    // Last, so that m_conf gets the order after cleaning.
    PLeGrades();
  });
  connect(m_gridXsd, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
    if (coluna == 1) PEscolheXsd(linha);
  });
}

void TFEntMatConfig::PEscolhePasta(int linha)
{
  if (linha < 0) return;
  // The folder belongs to a layout version, so an unnamed row cannot have one yet.
  if (fc_celula(m_gridVersoes, linha, 0).trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QString::fromUtf8("Informe a versão do layout antes de selecionar o caminho."));
    return;
  }
  const QString atual = fc_celula(m_gridVersoes, linha, 1);
  const QString pasta = QFileDialog::getExistingDirectory(
    this, QString::fromUtf8("Selecione o caminho dos arquivos XSD."), QFileInfo(atual).isDir() ? atual : QString());
  // A cancelled dialog returns an empty path and the cell keeps its folder. The write is not
  // guarded: cellChanged then carries it into m_conf.
  if (!pasta.isEmpty()) fc_poe(m_gridVersoes, linha, 1, pasta);
}

void TFEntMatConfig::PEscolheXsd(int linha)
{
  if (linha < 0 || m_versaoAtual < 0) return;
  if (FSemDiretorio()) {
    PAvisaSemDiretorio();
    return;
  }
  const QString pasta = m_conf.versoes[size_t(m_versaoAtual)].diretorioXsd.trimmed();
  const QString nome = fc_celula(m_gridXsd, linha, 1).trimmed();
  // A name that already leads to a file in the version's folder is kept and no dialog opens; to
  // choose another file the cell has to be emptied or changed first.
  if (!nome.isEmpty() && QFileInfo(QDir(pasta).filePath(nome)).isFile()) return;
  const QString escolhido = QFileDialog::getOpenFileName(this, QString(), pasta, QStringLiteral("Arquivos XSD (*.xsd)"));
  // Just the file name is stored, because the path is always put together with the version's
  // folder: "/xsd/cte.xsd" becomes "cte.xsd".
  if (!escolhido.isEmpty()) fc_poe(m_gridXsd, linha, 1, QFileInfo(escolhido).fileName());
}

void TFEntMatConfig::PMostraPaginaCTe()
{
  // The page change is signalled inside setCurrentIndex, while the flag is still up. The rollback
  // restores the former value on leaving, even through an exception.
  const QScopedValueRollback<bool> mostrando(m_mostrandoPagina, true);
  m_paginas->setCurrentIndex(1);
}

void TFEntMatConfig::PCarregaConfCTeImportacao()
{
  try {
    // If the reading fails the assignment does not take place, so the settings in memory and the
    // grids stay as they were.
    m_conf = TConfigEntMatBO(m_cn).FCarregaConfCTe();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // -1 stands for no version at all; otherwise the first one is selected.
  m_versaoAtual = m_conf.versoes.empty() ? -1 : 0;
  PMostraVersoes();
}

void TFEntMatConfig::PCarregaTiposDoc()
{
  // Emptied first, as each PCarrega fills the list again and the types would otherwise appear
  // twice.
  m_mostraTipoDoc->clear();
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("Select TipoDocto, DescTipo From TipoDoc Order By DescTipo"));
  q.Open();
  for (; !q.Eof(); q.Next())
    m_mostraTipoDoc->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
}

bool TFEntMatConfig::FValidaTipoDoc()
{
  // The default type is optional, so an empty code is accepted without a query.
  if (m_codTipoDoc->text().trimmed().isEmpty()) return true;
  // The code has two places: "5" is written back to the field as "05" and looked up that way.
  const QString codigo = FZeroEsquerda(m_codTipoDoc->text().trimmed(), 2);
  m_codTipoDoc->setText(codigo);
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("Select First 1 1 From TipoDoc Where TipoDocto = :PTIPODOCTO"));
  q.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(codigo);
  q.Open();
  if (!q.IsEmpty()) {
    m_mostraTipoDoc->setKeyValue(codigo);
    return true;
  }
  TMessageUtil::FAlerta(QString::fromUtf8("Tipo de documento não encontrado."));
  TMessageUtil::PFoco(m_codTipoDoc);
  // An unknown code does not stay in the field; the user starts again from an empty one.
  m_codTipoDoc->clear();
  return false;
}

bool TFEntMatConfig::FTeclaEnter(QWidget* foco)
{
  // With the list dropped down Enter picks the marked item, so the code is not checked yet. Other
  // controls are not handled here.
  if (foco != m_codTipoDoc && (foco != m_mostraTipoDoc || m_mostraTipoDoc->ListVisible())) return false;
  // True only when the type was refused; an accepted one returns false, as for a control not
  // handled here.
  return !FValidaTipoDoc();
}

void TFEntMatConfig::PCarrega(const QString& filial)
{
  m_filial = filial;
  // The list is filled before the code is set further down, because setting the code selects its
  // key in this list.
  PCarregaTiposDoc();
  TConfigEntMatBO bo(m_cn);
  const TOpcoesGeraisEntMat o = bo.FCarregaOpcoes();
  m_obrigatorioOC->setChecked(o.obrigatorioOC);
  m_gerarDocPrev->setChecked(o.gerarDocPrev);
  m_importarOC->button(o.importarOCCompleta ? 1 : 0)->setChecked(true);
  // The stored option counts from 1 and the buttons from 0: 1 marks "Avisar", 2 marks "Proibir",
  // and 0 matches no button and clears both.
  for (QAbstractButton* b : m_matNaoCad->buttons()) b->setChecked(m_matNaoCad->id(b) == o.matNaoCadOC - 1);
  m_tolPreco->setValue(o.percTolPrecoOC);
  m_tolQtde->setValue(o.percTolQtdeOC);
  m_frete->setText(o.tipoDocFrete);
  m_codTipoDoc->setText(o.tipoDocPadrao);
  m_conf = bo.FCarregaConfCTe();
  m_versaoAtual = m_conf.versoes.empty() ? -1 : 0;
  PMostraVersoes();
}

TOpcoesGeraisEntMat TFEntMatConfig::FOpcoesDaTela() const
{
  TOpcoesGeraisEntMat o;
  o.obrigatorioOC = m_obrigatorioOC->isChecked();
  o.gerarDocPrev = m_gerarDocPrev->isChecked();
  // Only "Completa" gives true; "Parcial" and no choice at all both give false.
  o.importarOCCompleta = m_importarOC->button(1)->isChecked();
  // No choice stores 0.
  for (QAbstractButton* b : m_matNaoCad->buttons())
    if (b->isChecked()) o.matNaoCadOC = m_matNaoCad->id(b) + 1;
  o.percTolPrecoOC = m_tolPreco->Value();
  o.percTolQtdeOC = m_tolQtde->Value();
  o.tipoDocFrete = m_frete->text().trimmed();
  o.tipoDocPadrao = m_codTipoDoc->text().trimmed();
  return o;
}

void TFEntMatConfig::PMostraVersoes()
{
  // Filling the cells and selecting a row send change signals. Without the guard their handlers
  // would call PLeGrades and copy half-filled grids over m_conf.
  m_preenchendo = true;
  m_gridVersoes->setRowCount(int(m_conf.versoes.size()));
  for (size_t i = 0; i < m_conf.versoes.size(); ++i) {
    fc_poe(m_gridVersoes, int(i), 0, m_conf.versoes[i].versaoLayout);
    fc_poe(m_gridVersoes, int(i), 1, m_conf.versoes[i].diretorioXsd);
  }
  if (m_versaoAtual >= 0) m_gridVersoes->setCurrentCell(m_versaoAtual, 0);
  m_preenchendo = false;
  // Called after the guard is lowered, since PMostraXsds raises and lowers the same flag. The flag
  // does not count levels, so a call in the middle of the filling would end the protection early.
  PMostraXsds();
}

void TFEntMatConfig::PMostraXsds()
{
  m_preenchendo = true;
  const bool tem = m_versaoAtual >= 0 && m_versaoAtual < int(m_conf.versoes.size());
  // Without a selected version an empty list is shown and no index is used. The reference holds a
  // copy of the files, which lives until the end of the method.
  const auto& xsds = tem ? m_conf.versoes[size_t(m_versaoAtual)].xsds : std::vector<TXsdCTe>{};
  m_gridXsd->setRowCount(int(xsds.size()));
  for (size_t j = 0; j < xsds.size(); ++j) {
    fc_poe(m_gridXsd, int(j), 0, xsds[j].ordem);
    fc_poe(m_gridXsd, int(j), 1, xsds[j].nomeXsd);
  }
  m_preenchendo = false;
}

// The cells into the settings in memory.
void TFEntMatConfig::PLeGrades()
{
  // Only rows present on both sides are read, as a row can be in m_conf before the grid has it.
  // Just the texts are replaced; each version keeps its stored code.
  for (int i = 0; i < m_gridVersoes->rowCount() && i < int(m_conf.versoes.size()); ++i) {
    m_conf.versoes[size_t(i)].versaoLayout = fc_celula(m_gridVersoes, i, 0);
    m_conf.versoes[size_t(i)].diretorioXsd = fc_celula(m_gridVersoes, i, 1);
  }
  if (m_versaoAtual < 0 || m_versaoAtual >= int(m_conf.versoes.size())) return;
  auto& xsds = m_conf.versoes[size_t(m_versaoAtual)].xsds;
  for (int j = 0; j < m_gridXsd->rowCount() && j < int(xsds.size()); ++j) {
    xsds[size_t(j)].ordem = fc_celula(m_gridXsd, j, 0);
    xsds[size_t(j)].nomeXsd = fc_celula(m_gridXsd, j, 1);
  }
}

void TFEntMatConfig::PIncluiVersao()
{
  // The redraw below writes the cells from m_conf, so what is on screen has to be read first or it
  // would be lost.
  PLeGrades();
  m_conf.versoes.push_back({});
  // The new version goes to the end and becomes the selected one: with three versions before, its
  // index is 3, and the second grid shows its empty list.
  m_versaoAtual = int(m_conf.versoes.size()) - 1;
  PMostraVersoes();
  m_gridVersoes->setFocus();
}

void TFEntMatConfig::PIncluiXsd()
{
  if (m_versaoAtual < 0) return;
  // This also reads the grids into m_conf, so typed cells survive the redraw below without a
  // separate PLeGrades.
  if (FSemDiretorio()) {
    PAvisaSemDiretorio();
    return;
  }
  auto& xsds = m_conf.versoes[size_t(m_versaoAtual)].xsds;
  xsds.push_back({});
  PMostraXsds();
  m_gridXsd->setCurrentCell(int(xsds.size()) - 1, 0);
  m_gridXsd->setFocus();
}

void TFEntMatConfig::PExcluiVersao()
{
  PLeGrades();
  if (m_versaoAtual < 0 || m_versaoAtual >= int(m_conf.versoes.size())) return;
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja excluir o registro?"))) return;
  const TVersaoCTe& v = m_conf.versoes[size_t(m_versaoAtual)];
  // Only a version with a code is in the database and must be deleted there on saving; a row added
  // and removed before that just disappears. The code is taken before erase(), after which v no
  // longer refers to this version.
  if (v.codigo > 0) m_conf.versoesExcluidas.push_back(v.codigo);
  m_conf.versoes.erase(m_conf.versoes.begin() + m_versaoAtual);
  // The selection stays in place and so falls on the next version. Removing the last of three
  // moves it from 2 to 1, and removing the only one gives -1.
  m_versaoAtual = std::min(m_versaoAtual, int(m_conf.versoes.size()) - 1);
  PMostraVersoes();
}

void TFEntMatConfig::PExcluiXsd()
{
  PLeGrades();
  const int j = m_gridXsd->currentRow();
  if (m_versaoAtual < 0 || j < 0) return;
  auto& xsds = m_conf.versoes[size_t(m_versaoAtual)].xsds;
  // The grid's row is checked against the list, because the row number is used directly as an
  // index below.
  if (j >= int(xsds.size())) return;
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma excluir o registro?"))) return;
  if (xsds[size_t(j)].codigo > 0) m_conf.xsdsExcluidos.push_back(xsds[size_t(j)].codigo);
  xsds.erase(xsds.begin() + j);
  PMostraXsds();
}

// Handles the keys of both grids; returning true means the grid does not get the event. Ctrl
// combinations come first, then Enter in an open editor, then the keys that move between rows.
bool TFEntMatConfig::eventFilter(QObject* alvo, QEvent* evento)
{
  // The schema files need their version's folder first. A key whose press
  // already sent the focus to the folder is not warned twice.
  if (evento->type() == QEvent::KeyRelease && alvo == m_gridXsd && fc_tem_foco(m_gridXsd) && FSemDiretorio()) {
    PAvisaSemDiretorio();
    return true;
  }
  if (evento->type() == QEvent::KeyPress && (alvo == m_gridVersoes || alvo == m_gridXsd)) {
    const auto* k = static_cast<QKeyEvent*>(evento);
    const bool versoes = alvo == m_gridVersoes;
    if (fc_ctrl(k, Qt::Key_Return) || fc_ctrl(k, Qt::Key_Enter)) {
      // In the folder and file column it chooses them; elsewhere a new row.
      auto* g = static_cast<QTableWidget*>(alvo);
      if (g->currentColumn() == 1) versoes ? PEscolhePasta(g->currentRow()) : PEscolheXsd(g->currentRow());
      else versoes ? PIncluiVersao() : PIncluiXsd();
      return true;
    }
    if (fc_ctrl(k, Qt::Key_Delete)) {
      versoes ? PExcluiVersao() : PExcluiXsd();
      return true;
    }
    // Other combinations with Ctrl or Alt are left to the grid, so that the tests below see plain
    // keys only.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QWidget::eventFilter(alvo, evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool editando = fc_grade_config(alvo)->FEditando();
    // Enter in a cell editor has the editor's text written into the cell
    // once the key is through: the row is looked at after that.
    if (enter && editando) {
      // Queued, so PEnterVersao or PEnterXsd reads the cell after the editor has delivered its
      // text and not the former content.
      QMetaObject::invokeMethod(this, [this, versoes] { versoes ? PEnterVersao() : PEnterXsd(); }, Qt::QueuedConnection);
      return true;
    }
    // While a schema-file cell is being edited Down acts as Enter.
    if (!versoes && editando && k->key() == Qt::Key_Down) {
      // Written into the cell first, because PEnterXsd checks the cells and not the editor.
      fc_grade_config(alvo)->PConfirmaEdicao();
      PEnterXsd();
      return true;
    }
    if (versoes) {
      if (enter) {
        PEnterVersao();
        return true;
      }
      // Down only leaves a complete row.
      if (k->key() == Qt::Key_Down) return !FLinhaVersaoCompleta(m_gridVersoes->currentRow());
      // Insert starts a new row: its schema files are none yet.
      if (k->key() == Qt::Key_Insert) {
        PIncluiVersao();
        return true;
      }
    } else if (enter || k->key() == Qt::Key_Down) {
      const int j = m_gridXsd->currentRow();
      const bool completa = j >= 0 && !fc_celula(m_gridXsd, j, 0).trimmed().isEmpty() &&
                            !fc_celula(m_gridXsd, j, 1).trimmed().isEmpty();
      if (enter) {
        PEnterXsd();
        return true;
      }
      // As in the versions grid, Down passes only when both the order and the file are filled.
      return !completa;
    }
  }
  return QWidget::eventFilter(alvo, evento);
}

bool TFEntMatConfig::FSemDiretorio()
{
  // With no version selected there is no folder to ask for, so the answer is false.
  if (m_versaoAtual < 0 || m_versaoAtual >= int(m_conf.versoes.size())) return false;
  // A folder just typed or chosen counts at once, because the cells are read before the test.
  PLeGrades();
  return m_conf.versoes[size_t(m_versaoAtual)].diretorioXsd.trimmed().isEmpty();
}

void TFEntMatConfig::PAvisaSemDiretorio()
{
  TMessageUtil::FAlerta(QString::fromUtf8("Favor preencher o campo diretório XSD."));
  // The page comes to the front before the focus is set, as a control on a hidden page cannot take
  // it.
  PMostraPaginaCTe();
  m_gridVersoes->setCurrentCell(m_versaoAtual, 1);
  m_gridVersoes->setFocus();
}

bool TFEntMatConfig::FLinhaVersaoCompleta(int linha) const
{
  return linha >= 0 && !fc_celula(m_gridVersoes, linha, 0).trimmed().isEmpty() &&
         !fc_celula(m_gridVersoes, linha, 1).trimmed().isEmpty();
}

bool TFEntMatConfig::FMostraRecusa(const TChecagemConfCTe& r)
{
  // An empty result means the check passed. Otherwise the answer is true and the caller must stop;
  // a refusal without a text still moves the focus to its cell.
  if (!r) return false;
  if (!r->mensagem.isEmpty()) r->informacao ? TMessageUtil::FInformacao(r->mensagem) : TMessageUtil::FAlerta(r->mensagem);
  PFocaRecusa(*r);
  return true;
}

void TFEntMatConfig::PEnterVersao()
{
  PLeGrades();
  const int linha = m_gridVersoes->currentRow();
  if (linha < 0) return;
  // Enter in the first column only goes on to the folder; the row is checked when Enter is pressed
  // in the folder column. From the folder of the last row an accepted Enter starts a new version.
  if (m_gridVersoes->currentColumn() == 0) {
    m_gridVersoes->setCurrentCell(linha, 1);
    PMostraXsds();
    return;
  }
  if (FMostraRecusa(FValidaLinhaVersao(m_conf, linha))) return;
  if (linha + 1 < m_gridVersoes->rowCount()) {
    m_gridVersoes->setCurrentCell(linha + 1, 0);
    return;
  }
  // At the end a new row, with no schema files.
  PIncluiVersao();
}

void TFEntMatConfig::PEnterXsd()
{
  PLeGrades();
  const int j = m_gridXsd->currentRow();
  if (j < 0 || m_versaoAtual < 0) return;
  // Same path as for the versions: from the order to the file, then the check, then the next row
  // or a new one.
  if (m_gridXsd->currentColumn() == 0) {
    m_gridXsd->setCurrentCell(j, 1);
    return;
  }
  if (FMostraRecusa(FValidaLinhaXsd(m_conf, m_versaoAtual, j))) return;
  if (j + 1 < m_gridXsd->rowCount()) {
    m_gridXsd->setCurrentCell(j + 1, 0);
    return;
  }
  PIncluiXsd();
}

void TFEntMatConfig::PFocaRecusa(const TRecusaConfCTe& r)
{
  PMostraPaginaCTe();
  if (r.versao >= 0 && r.versao != m_versaoAtual) {
    // The file's row number below belongs to the refused version, so its files must be in the
    // second grid before a cell is selected there.
    m_versaoAtual = r.versao;
    PMostraVersoes();
  } else {
    // Redrawn for the same version too, because a check may have emptied cells in m_conf that the
    // grid still shows.
    PMostraVersoes();
  }
  if (r.xsd >= 0) {
    m_gridXsd->setCurrentCell(r.xsd, r.coluna == TColunaConfCTe::Arquivo ? 1 : 0);
    m_gridXsd->setFocus();
  } else if (r.versao >= 0) {
    m_gridVersoes->setCurrentCell(r.versao, r.coluna == TColunaConfCTe::Diretorio ? 1 : 0);
    m_gridVersoes->setFocus();
  }
}

bool TFEntMatConfig::FSalva()
{
  PLeGrades();
  // The saving works on a copy, which it may change, so a refusal does not by itself alter the
  // settings being edited.
  TConfiguracaoCTe tentativa = m_conf;
  // The page "Gerais" is written first and stays written when the CT-e
  // settings are refused.
  TConfigEntMatBO bo(m_cn);
  const TOpcoesGeraisEntMat opcoes = FOpcoesDaTela();
  bo.PGravaOpcoes(opcoes);
  const auto r = bo.PSalva(opcoes, tentativa, m_filial);
  // On a refusal the copy is taken over only if the check emptied cells or changed the number of
  // versions. This comes before FMostraRecusa, which redraws from m_conf and uses row numbers of
  // the copy.
  if (r) {
    // Cells a check emptied are emptied on screen too.
    if (r->celulaLimpa) m_conf = tentativa;
    else if (tentativa.versoes.size() != m_conf.versoes.size()) m_conf = tentativa;
    FMostraRecusa(r);
    return false;
  }
  // Once accepted, the copy with whatever the saving changed in it becomes the settings in memory.
  // The grids are redrawn from it and the selection returns to the first version.
  m_conf = tentativa;
  m_versaoAtual = m_conf.versoes.empty() ? -1 : 0;
  PMostraVersoes();
  return true;
}
