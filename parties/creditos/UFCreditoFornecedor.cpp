/*
 * Shows one supplier's credits and consumptions in a grid and totals what was generated, consumed
 * and left. PCarrega stores the supplier, puts the branch combo back on its first item and calls
 * PCarregaCreditos, which queries the database, fills m_dados (the dataset behind the grid) and
 * adds up the footer from the loaded rows. A change of the combo leads to the same reading.
 * m_carregando is raised while code moves the combo, so that its signal starts a query only for a
 * choice made by the user.
 */
#include "parties/creditos/UFCreditoFornecedor.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor kCorCreditoFilialAtiva(192, 220, 192); // money green
const QString kMascaraCredito = QStringLiteral("#,###,##0.00");

TNumEdit* novoTotalCredito(QWidget* pai, const char* nome)
{
  auto* e = new TNumEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setDecimals(2);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setMaximumWidth(120);
  return e;
}

// The time of day is not shown in the grid: the movement dates are days.
void truncaDatasCredito(TDadosMemoria* dados, const QString& campo)
{
  const int c = dados->indiceCampo(campo);
  if (c < 0) return;
  for (int i = 0; i < dados->RecordCount(); ++i) {
    const QVariant v = dados->valor(i, c);
    // A movement at 14:37 becomes 00:00 of the same day. Nulls are skipped because converting them
    // would store an invalid date in place of an empty one.
    if (!v.isNull()) dados->setValor(i, c, QDateTime(v.toDateTime().date(), QTime(0, 0)));
  }
}

} // namespace

// The combo is created inside m_rodape, which works because the class declares m_rodape before
// m_filiais: members are initialized in declaration order, not in the order of this list.
TFCreditoFornecedor::TFCreditoFornecedor(QWidget* pai)
  : QWidget(pai), m_grade(new TGradeDados(this)), m_dados(new TDadosMemoria(this)), m_rodape(new QWidget(this)),
    m_filiais(new QComboBox(m_rodape))
{
  setObjectName(QStringLiteral("TFCreditoFornecedor"));
  m_grade->setObjectName(QStringLiteral("GridCredito"));
  m_grade->setToolTip(QStringLiteral("Os créditos de cor verde são da filial ativa no momento"));
  m_grade->setDados(m_dados);
  m_grade->adicionaColuna(QStringLiteral("CODEMPRESA"), QStringLiteral("Filial"), 40);
  m_grade->adicionaColuna(QStringLiteral("DATA_MOVIMENTO"), QStringLiteral("Data"), 80);
  m_grade->adicionaColuna(QStringLiteral("TIPODOCUMENTO"), QStringLiteral("Tipo"), 40);
  m_grade->adicionaColuna(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 110);
  m_grade->adicionaColuna(QStringLiteral("TIPOREGISTRO"), QStringLiteral("T.R."), 35);
  m_grade->adicionaColuna(QStringLiteral("TIPODOCUMENTOBAIXA"), QStringLiteral("Tp. Doc. Baixa"), 90);
  m_grade->adicionaColuna(QStringLiteral("DOCUMENTOBAIXA"), QStringLiteral("Doc. Baixa"), 110);
  m_grade->adicionaColuna(QStringLiteral("VALORGERADO"), QStringLiteral("Gerado"), 100);
  m_grade->adicionaColuna(QStringLiteral("VALORAPROVEITADO"), QStringLiteral("Aproveitado"), 100);
  // Positions count from 0 in the order the columns were added, so 7 and 8 are VALORGERADO and
  // VALORAPROVEITADO; a column inserted before them shifts these numbers.
  for (int i : {7, 8}) {
    TColunaGrade c = m_grade->coluna(i);
    c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    m_grade->setColuna(i, c);
  }
  m_grade->installEventFilter(this);
  m_grade->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    // The green is laid down before the normal drawing, and selected cells are left out so that
    // the selection colour stays visible.
    if (FLinhaDaFilialAtiva(i.row()) && !(o.state & QStyle::State_Selected)) p->fillRect(o.rect, kCorCreditoFilialAtiva);
    return false; // then drawn as usual
  });

  m_filiais->setObjectName(QStringLiteral("cmbTotalizarFilial"));
  m_filiais->setMinimumWidth(220);
  m_gerado = novoTotalCredito(m_rodape, "edtTotalGerado");
  m_aproveitado = novoTotalCredito(m_rodape, "edtTotalAproveitado");
  m_disponivel = novoTotalCredito(m_rodape, "edtDisponivel");

  auto* rodape = new QHBoxLayout(m_rodape);
  rodape->setContentsMargins(0, 0, 0, 0);
  rodape->setSpacing(4);
  auto* rotuloFilial = new QLabel(QStringLiteral("Totalizar por Filial"), m_rodape);
  rotuloFilial->setBuddy(m_filiais);
  rodape->addWidget(rotuloFilial);
  rodape->addWidget(m_filiais);
  const std::pair<const char*, TNumEdit*> totais[] = {
    {"Total Gerado", m_gerado}, {"Total Aproveitado", m_aproveitado}, {"Disponível", m_disponivel}};
  for (const auto& [titulo, edit] : totais) {
    auto* rotulo = new QLabel(QString::fromUtf8(titulo), m_rodape);
    rotulo->setBuddy(edit);
    rodape->addWidget(rotulo);
    rodape->addWidget(edit);
  }
  rodape->addStretch();

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(4);
  principal->addWidget(m_grade, 1);
  principal->addWidget(m_rodape);

  // Choosing a branch clears the totals and reads the rows again.
  connect(m_filiais, &QComboBox::currentIndexChanged, this, [this] {
    // Clearing, filling or resetting the combo from code can emit this signal too; without the
    // check those steps would run queries of their own.
    if (m_carregando) return;
    limpaTotais();
    PCarregaCreditos();
  });
  m_rodape->setEnabled(false);
}

bool TFCreditoFornecedor::eventFilter(QObject* alvo, QEvent* evento)
{
  // No row can be deleted from the grid.
  if (alvo == m_grade && evento->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(evento);
    // Ctrl+Delete, also with further modifiers held, is swallowed by returning true; Delete alone
    // goes on to the grid.
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
  }
  return QWidget::eventFilter(alvo, evento);
}

bool TFCreditoFornecedor::FLinhaDaFilialAtiva(int linha) const
{
  if (linha < 0 || linha >= m_dados->RecordCount()) return false;
  // Both codes are trimmed, so padding blanks from a fixed-width column do not spoil the
  // comparison.
  return m_dados->valor(linha, QStringLiteral("CODEMPRESA")).toString().trimmed() == EmpresaAtual.trimmed();
}

void TFCreditoFornecedor::PCarregaFiliaisCredito()
{
  TConsulta q(TConexoesPrograma::get()->DbOrvalis());
  q.setSQL(QStringLiteral("Select Filiais.Codempresa || ' - ' || Filiais.NomeEmpresa As Filial From Filiais Order By 1"));
  q.Open();
  if (q.IsEmpty()) return;
  QStringList itens;
  for (q.First(); !q.Eof(); q.Next()) itens << q.FieldByName(QStringLiteral("FILIAL")).AsString();
  m_carregando = true;
  m_filiais->clear();
  // This extra item gives index 0 the meaning of no filter. With branches 01 and 02, index 0 is
  // all, 1 is branch 01 and 2 is branch 02; with a single branch, item 0 is that branch and its
  // rows are read unfiltered.
  if (itens.size() > 1) m_filiais->addItem(QStringLiteral("Todas as filiais"));
  m_filiais->addItems(itens);
  m_filiais->setEnabled(true);
  m_filiais->setCurrentIndex(0);
  m_carregando = false;
}

void TFCreditoFornecedor::PCarrega(const QString& codFornec)
{
  m_codFornec = codFornec;
  m_carregando = true;
  // The index moves under the flag, so the rows are read once, by the call below, and not a second
  // time through the signal.
  if (m_filiais->count() > 0) m_filiais->setCurrentIndex(0);
  m_carregando = false;
  PCarregaCreditos();
}

void TFCreditoFornecedor::PCarregaCreditos()
{
  // Totals and rows go before the supplier is checked, so an empty code leaves nothing of the
  // previous supplier on the screen.
  limpaTotais();
  m_dados->fecha();
  const QString codigo = m_codFornec.trimmed();
  if (codigo.isEmpty()) return;

  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.SQL().Add(QStringLiteral("Select Crd.CodEmpresa, Crd.Data_Movimento, Crd.TipoDocumento, Crd.Documento,"));
  q.SQL().Add(QStringLiteral("       Crd.TipoRegistro, Crd.TipoDocumentoBaixa, Crd.DocumentoBaixa, Crd.CodempresaOrigem,"));
  // A row's amount lands in one of two columns by its kind: C under ValorGerado, M under
  // ValorAproveitado. The cast gives the null alternative a type.
  q.SQL().Add(QStringLiteral("       Case When Crd.Tiporegistro = 'C' Then Crd.Valor_Movimento"));
  q.SQL().Add(QStringLiteral("            Else Cast(Null As Double Precision) End As ValorGerado,"));
  q.SQL().Add(QStringLiteral("       Case When Crd.Tiporegistro = 'M' Then Crd.Valor_Movimento"));
  q.SQL().Add(QStringLiteral("            Else Cast(Null As Double Precision) End As ValorAproveitado"));
  q.SQL().Add(QStringLiteral("  From Credito_Fornecedor Crd"));
  q.SQL().Add(QStringLiteral(" Where Crd.CodFornec = :PCODFORNEC"));
  q.SQL().Add(QStringLiteral("   And Crd.Valor_Movimento <> 0"));
  const bool porFilial = m_filiais->currentIndex() > 0;
  if (porFilial) q.SQL().Add(QStringLiteral("   And Crd.CodEmpresa = :PCODEMPRESA"));
  // C sorts before M, so a credit comes ahead of a consumption with the same document and the same
  // movement date.
  q.SQL().Add(QStringLiteral(" Order By Crd.Documento,Crd.Data_Movimento, Crd.Tiporegistro "));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  // The code is cut from the item's text, so 01 - NAME binds 01; this relies on items that start
  // with a two-character code.
  if (porFilial) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(m_filiais->currentText().left(2));
  q.Open();
  // Without rows the totals stay blank rather than showing zero, and the dataset stays closed.
  if (q.IsEmpty()) return;

  m_grade->setUpdatesEnabled(false);
  m_dados->carrega(q);
  truncaDatasCredito(m_dados, QStringLiteral("DATA_MOVIMENTO"));
  m_dados->setMascara(QStringLiteral("VALORGERADO"), kMascaraCredito);
  m_dados->setMascara(QStringLiteral("VALORAPROVEITADO"), kMascaraCredito);
  m_rodape->setEnabled(true);
  double gerado = 0, aproveitado = 0;
  for (int i = 0; i < m_dados->RecordCount(); ++i) {
    // Totals are added up from the loaded rows, skipping the column a row leaves null. A credit of
    // 500 with consumptions of 120 and 80 gives 500 generated, 200 consumed and 300 available.
    const QVariant g = m_dados->valor(i, QStringLiteral("VALORGERADO"));
    const QVariant a = m_dados->valor(i, QStringLiteral("VALORAPROVEITADO"));
    if (!g.isNull()) gerado += g.toDouble();
    if (!a.isNull()) aproveitado += a.toDouble();
  }
  m_gerado->setValue(gerado);
  m_aproveitado->setValue(aproveitado);
  atualizaDisponivel();
  m_grade->setRegistroAtual(0);
  m_grade->setUpdatesEnabled(true);
}

void TFCreditoFornecedor::PLimpa()
{
  limpaTotais();
  // The flag keeps the move to item 0 from reading rows while the tab is being emptied.
  m_carregando = true;
  if (m_filiais->count() > 0) m_filiais->setCurrentIndex(0);
  m_carregando = false;
  m_dados->fecha();
}

void TFCreditoFornecedor::PHabilitaRodapeCredito(bool habilitado) { m_rodape->setEnabled(habilitado); }

void TFCreditoFornecedor::limpaTotais()
{
  m_gerado->clear();
  m_aproveitado->clear();
  m_disponivel->clear();
}

void TFCreditoFornecedor::atualizaDisponivel() { m_disponivel->setValue(m_gerado->Value() - m_aproveitado->Value()); }
