#include "sales/metas/UFrmCadMetaVend.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "sales/metas/UBotoesMetas.h"
#include "sales/metas/UClassCadMetaVend.h"
#include "sales/vendedores/UFCdVende.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr double kMetaMaxima = 1000000;
constexpr double kBaseMaxima = 100;

QString mvNumero(double v, int decimais) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimais); }

double mvLeNumero(const QString& texto, bool* ok = nullptr)
{
  QString t = texto.trimmed();
  t.remove(u'.');
  t.replace(u',', u'.');
  bool lido = false;
  const double v = t.toDouble(&lido);
  if (ok) *ok = lido;
  return lido ? v : 0;
}

// Rows alternate cream and white; the "Marcar" cell shows the picture of its
// mark (1 marked, 0 not) instead of the "S" or "N" it holds, on sky blue
// while its row is selected.
class TMvDesenhoGrade : public QStyledItemDelegate {
public:
  TMvDesenhoGrade(QObject* pai, int colunaMarca)
    : QStyledItemDelegate(pai), m_colunaMarca(colunaMarca), m_imagens(FImagensMarcador())
  {
  }
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    static const QColor creme(255, 251, 240);
    p->save();
    if (indice.column() != m_colunaMarca) {
      PDesenhaCelulaZebrada(p, opcao, indice, creme, Qt::white, false);
    } else {
      const bool selecionada = opcao.state & QStyle::State_Selected;
      p->fillRect(opcao.rect, selecionada ? QColor(166, 202, 240) : (indice.row() % 2 ? Qt::white : creme));
      const bool marcada = indice.data().toString() == u"S";
      p->drawPixmap(opcao.rect.topLeft() + QPoint(1, 1), m_imagens.value(marcada ? 1 : 0));
    }
    p->restore();
  }
  // The month is typed into its mask; the amounts take digits and the comma only.
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
    auto* linha = qobject_cast<QLineEdit*>(editor);
    if (!linha) return editor;
    if (indice.column() == TFrmCadMetaVend::colMesAno)
      linha->setInputMask(QStringLiteral("99/9999;_"));
    else if (indice.column() == TFrmCadMetaVend::colMeta || indice.column() == TFrmCadMetaVend::colBase)
      linha->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), linha));
    return editor;
  }

private:
  int m_colunaMarca;
  QList<QPixmap> m_imagens;
};

} // namespace

TFrmCadMetaVend::TFrmCadMetaVend(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FrmCadMetaVend"));
  setWindowTitle(QStringLiteral("Cadastro de Metas Por Vendedor"));
  setAttribute(Qt::WA_DeleteOnClose);
  montaTela();
  if (TFCdVende* v = TFCdVende::FAberta()) PDefineVendedor(v->codigoMostrado(), v->nomeMostrado());
}

void TFrmCadMetaVend::PDefineVendedor(const QString& codigo, const QString& nome)
{
  m_codVendedor->setText(codigo.trimmed());
  m_nomeVendedor->setText(nome);
  PCarregaMetas();
}

void TFrmCadMetaVend::montaTela()
{
  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  m_codVendedor = new QLineEdit(this);
  m_codVendedor->setObjectName(QStringLiteral("CodVendedor"));
  m_codVendedor->setReadOnly(true);
  m_nomeVendedor = new QLineEdit(this);
  m_nomeVendedor->setObjectName(QStringLiteral("NomeVendedor"));
  m_nomeVendedor->setReadOnly(true);
  m_chkBase = new QCheckBox(QStringLiteral("Base sobre meta"), this);
  m_chkBase->setObjectName(QStringLiteral("ChkBase"));
  m_base = new QLineEdit(this);
  m_base->setObjectName(QStringLiteral("EdBase"));
  m_base->setMaxLength(3);
  m_base->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), m_base));
  m_base->setEnabled(false);
  topo->addWidget(new QLabel(QStringLiteral("Vendedor"), this), 0, 0);
  topo->addWidget(m_codVendedor, 0, 1);
  topo->addWidget(m_nomeVendedor, 0, 2);
  topo->addWidget(m_chkBase, 0, 3);
  topo->addWidget(m_base, 0, 4);
  raiz->addLayout(topo);
  connect(m_chkBase, &QCheckBox::clicked, this, &TFrmCadMetaVend::ChkBaseClick);

  m_grade = new QTableWidget(0, 5, this);
  m_grade->setObjectName(QStringLiteral("GradeMetas"));
  m_grade->setHorizontalHeaderLabels({QStringLiteral("Marcar"), QStringLiteral("Mes/Ano"), QStringLiteral("Meta(R$)"),
                                      QStringLiteral("Base(%)"), QStringLiteral("CodVendedor")});
  m_grade->setColumnHidden(colCodVendedor, true);
  m_grade->verticalHeader()->hide();
  m_grade->setItemDelegate(new TMvDesenhoGrade(m_grade, colMarcar));
  m_grade->installEventFilter(this);
  connect(m_grade, &QTableWidget::itemChanged, this, &TFrmCadMetaVend::PCelulaAlterada);
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
    if (coluna == colMarcar) PMarca(linha);
  });
  raiz->addWidget(m_grade, 1);

  auto* botoes = new QHBoxLayout;
  const auto novo = [this, botoes](const QString& nome, const QString& texto) {
    return metas_ui::FNovoBotao(this, botoes, nome, texto);
  };
  m_btInclusao = novo(QStringLiteral("BtInclusao"), QStringLiteral("&Inclusão"));
  m_btInclusao->setToolTip(QStringLiteral("F2 - Inclusão"));
  m_btOk = novo(QStringLiteral("BtOk"), QStringLiteral("&Ok"));
  m_btExclusao = novo(QStringLiteral("BtExclusao"), QStringLiteral("&Exclusão"));
  m_btExclusao->setEnabled(false);
  m_btSair = novo(QStringLiteral("BtSair"), QStringLiteral("&Sair"));
  raiz->addLayout(botoes);
  connect(m_btInclusao, &QPushButton::clicked, this, &TFrmCadMetaVend::BtInclusaoClick);
  connect(m_btOk, &QPushButton::clicked, this, &TFrmCadMetaVend::BtOkClick);
  connect(m_btExclusao, &QPushButton::clicked, this, &TFrmCadMetaVend::BtExclusaoClick);
  connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);
  m_barra = new QStatusBar(this);
  raiz->addWidget(m_barra);
  setTamanhoInicial(QSize(560, 400));
}

void TFrmCadMetaVend::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (!evento->spontaneous()) {
    TThreadDataAnalyticsRest::enviarRotina(windowTitle());
    m_grade->setFocus();
  }
}

QString TFrmCadMetaVend::codVendedor() const { return m_codVendedor->text().trimmed(); }

double TFrmCadMetaVend::FBaseNova() const
{
  return m_base->isEnabled() && !m_base->text().trimmed().isEmpty() ? mvLeNumero(m_base->text()) : 100;
}

void TFrmCadMetaVend::ChkBaseClick()
{
  m_base->setEnabled(m_chkBase->isChecked());
  m_base->setText(m_chkBase->isChecked() ? QStringLiteral("70") : QString());
}

void TFrmCadMetaVend::PNovaLinha(const QString& mesAno, double meta, double base)
{
  m_preenchendo = true;
  const int l = m_grade->rowCount();
  m_grade->insertRow(l);
  auto* marca = new QTableWidgetItem(QStringLiteral("N"));
  marca->setFlags(marca->flags() & ~Qt::ItemIsEditable);
  marca->setTextAlignment(Qt::AlignCenter);
  m_grade->setItem(l, colMarcar, marca);
  m_grade->setItem(l, colMesAno, new QTableWidgetItem(mesAno));
  m_grade->setItem(l, colMeta, new QTableWidgetItem(mvNumero(meta, 2)));
  m_grade->setItem(l, colBase, new QTableWidgetItem(mvNumero(base, 2)));
  m_grade->setItem(l, colCodVendedor, new QTableWidgetItem(codVendedor()));
  m_preenchendo = false;
}

void TFrmCadMetaVend::PCarregaMetas()
{
  m_grade->setRowCount(0);
  if (codVendedor().isEmpty()) return;
  try {
    TConsulta q(TConexoesPrograma::get()->CnOrvalis());
    q.setSQL(QStringLiteral("SELECT * FROM METAPORVALOR WHERE METAPORVALOR.CODVENDEDOR = :PCODVENDEDOR ORDER BY MESANO"));
    q.ParamByName(QStringLiteral("PCODVENDEDOR")).setAsString(codVendedor());
    q.Open();
    for (; !q.Eof(); q.Next())
      PNovaLinha(q.FieldByName(QStringLiteral("MESANO")).AsString().trimmed(), q.FieldByName(QStringLiteral("META")).AsFloat(),
                 q.FieldByName(QStringLiteral("BASE")).AsFloat());
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
}

void TFrmCadMetaVend::BtInclusaoClick()
{
  PNovaLinha(QString(), 0, FBaseNova());
  m_grade->setCurrentCell(m_grade->rowCount() - 1, colMesAno);
  m_grade->setFocus();
}

void TFrmCadMetaVend::PCelulaAlterada(QTableWidgetItem* item)
{
  if (m_preenchendo || !item) return;
  m_preenchendo = true;
  const QString texto = item->text().trimmed();
  if (item->column() == colMesAno) {
    static const QRegularExpression formato(QStringLiteral("^[0-9]{2}/[0-9]{4}$"));
    const QString anterior = item->data(Qt::UserRole).toString();
    if (!formato.match(texto).hasMatch()) {
      TMessageUtil::FInformacao(QStringLiteral("Campo incompleto! Informe o mês e o ano no formato MM/AAAA."));
      item->setText(QString());
    } else if (const int mes = texto.left(2).toInt(); mes < 1 || mes > 12) {
      // Only the months 01 to 12 exist.
      TMessageUtil::FInformacao(QStringLiteral("O mês informado não é válido!"));
      item->setText(anterior);
    } else {
      item->setData(Qt::UserRole, texto);
    }
  } else if (item->column() == colMeta || item->column() == colBase) {
    const double maximo = item->column() == colMeta ? kMetaMaxima : kBaseMaxima;
    double v = mvLeNumero(texto);
    if (v > maximo) {
      TMessageUtil::FInformacao(QStringLiteral("Valor superior ao permitido!"));
      v = 0;
    }
    item->setText(mvNumero(v, 2));
  }
  m_preenchendo = false;
}

void TFrmCadMetaVend::PMarca(int linha)
{
  if (linha < 0 || linha >= m_grade->rowCount()) return;
  QTableWidgetItem* m = m_grade->item(linha, colMarcar);
  m_preenchendo = true;
  m->setText(m->text() == u"S" ? QStringLiteral("N") : QStringLiteral("S"));
  m_preenchendo = false;
  if (m_grade->currentColumn() == colMarcar) m_grade->setCurrentCell(linha, colMesAno);
  PBotoesMarcas();
}

bool TFrmCadMetaVend::FExisteMarcada() const
{
  for (int l = 0; l < m_grade->rowCount(); ++l)
    if (m_grade->item(l, colMarcar)->text() == u"S") return true;
  return false;
}

void TFrmCadMetaVend::PBotoesMarcas()
{
  const bool marcada = FExisteMarcada();
  m_btExclusao->setEnabled(marcada);
  m_btOk->setEnabled(!marcada);
}

bool TFrmCadMetaVend::FValidaMetas()
{
  for (int l = 0; l < m_grade->rowCount(); ++l) {
    const QString mes = m_grade->item(l, colMesAno)->text().trimmed();
    if (mes.isEmpty() || mvLeNumero(m_grade->item(l, colMeta)->text()) == 0 ||
        mvLeNumero(m_grade->item(l, colBase)->text()) == 0) {
      TMessageUtil::FAlerta(QStringLiteral("O campo Mes/Ano é obrigatório e os campos Meta e Base\ndevem ser maior que 0!"));
      m_grade->setCurrentCell(l, colMesAno);
      return false;
    }
  }
  return true;
}

bool TFrmCadMetaVend::FGravaMetas()
{
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  TClassCadMetaVendDao dao(cn);
  TClassCadMetaVend modelo;
  modelo.setCodVendedor(codVendedor());
  try {
    TTransacao transacao(cn);
    dao.Executar(modelo, QStringLiteral("D"));
    for (int l = 0; l < m_grade->rowCount(); ++l) {
      TClassCadMetaVend linha;
      linha.setCodVendedor(codVendedor());
      linha.setMesAno(m_grade->item(l, colMesAno)->text().trimmed());
      linha.setMeta(mvLeNumero(m_grade->item(l, colMeta)->text()));
      linha.setBase(mvLeNumero(m_grade->item(l, colBase)->text()));
      dao.Executar(linha, QStringLiteral("I"));
    }
    transacao.confirmar();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao gravar os dados!") + e.mensagem() +
                          QStringLiteral("\nEntre em contato com o suporte."));
    return false;
  }
  return true;
}

void TFrmCadMetaVend::PRecarrega()
{
  PCarregaMetas();
  m_btExclusao->setEnabled(false);
}

void TFrmCadMetaVend::BtOkClick()
{
  if (!FValidaMetas()) return;
  if (!FGravaMetas()) return;  // the typed rows stay for another try
  TMessageUtil::FInformacao(QStringLiteral("Dados gravados com sucesso!"));
  PRecarrega();
}

void TFrmCadMetaVend::BtExclusaoClick()
{
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja realmente excluir esses registros ?"))) return;
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  TClassCadMetaVendDao dao(cn);
  QList<int> marcadas;
  try {
    TTransacao transacao(cn);
    for (int l = 0; l < m_grade->rowCount(); ++l) {
      if (m_grade->item(l, colMarcar)->text() != u"S") continue;
      marcadas.prepend(l);
      TClassCadMetaVend modelo;
      modelo.setCodVendedor(codVendedor());
      modelo.setMesAno(m_grade->item(l, colMesAno)->text().trimmed());
      if (!modelo.MesAno().isEmpty() && dao.Existe(modelo.CodVendedor(), modelo.MesAno())) dao.ExcluirMesAno(modelo);
    }
    transacao.confirmar();
    // The grid loses its rows once the database has.
    for (int l : marcadas) m_grade->removeRow(l);
    TMessageUtil::FInformacao(QStringLiteral("Alterações salvas com sucesso!"));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao excluir os dados!") + e.mensagem() +
                          QStringLiteral("\nEntre em contato com o suporte."));
  }
  m_btOk->setEnabled(true);
  m_btExclusao->setEnabled(false);
}

bool TFrmCadMetaVend::FTeclaEnter()
{
  if (focusWidget() == m_base) {
    m_grade->setFocus();
    return true;
  }
  QWidget* f = focusWidget();
  if (f && f != m_grade && m_grade->isAncestorOf(f)) {
    // Enter in a cell being typed keeps what was typed and goes on, as on the grid.
    m_grade->setFocus();
    f = m_grade;
  }
  if (f == m_grade) {
    const int c = m_grade->currentColumn();
    if (c >= 0 && c < colBase) m_grade->setCurrentCell(m_grade->currentRow(), c + 1);
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFrmCadMetaVend::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_grade && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->key() == Qt::Key_Space) {
      PMarca(m_grade->currentRow());
      return true;
    }
    if (k->key() == Qt::Key_Delete && m_grade->currentRow() >= 0) {
      QTableWidgetItem* m = m_grade->item(m_grade->currentRow(), colMarcar);
      m_preenchendo = true;
      m->setText(QStringLiteral("S"));
      m_preenchendo = false;
      PBotoesMarcas();
      BtExclusaoClick();
      return true;
    }
    // Nothing is typed into "Marcar": the cursor goes on to the month.
    if (m_grade->currentColumn() == colMarcar && !k->text().isEmpty() && k->text().at(0).isPrint()) {
      m_grade->setCurrentCell(m_grade->currentRow(), colMesAno);
      return true;
    }
    if (k->key() == Qt::Key_F2) {
      BtInclusaoClick();
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}
