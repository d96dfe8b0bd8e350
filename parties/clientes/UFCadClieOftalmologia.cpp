// The customer register's optical consultations: the tab "Dados
// Oftalmológicos" with the list of the customer's consultations and the
// editor of one of them (consultation, far and near prescriptions, prism),
// the lens manufacturers, the printing of a consultation with the logo of
// the logged branch, the setting of that logo, and the customer's
// prescriptions ("Recei&tas"). The consultations stay in memory until the
// customer's save writes them with the customer's code.
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"
#include "ui_UFCadClieOftalmologia.h"

#include "core/base/UArquivoComum.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/bd/UTraducaoErro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/clientes/UConsultasOftalmologicas.h"
#include "parties/clientes/UImpressaoConsultaOftalmologica.h"
#include "parties/pesquisas/UFiltroFabr.h"
#include "registers/fabricantes/UFCdFabri.h"
#include "registers/company/ULogoFilial.h"
#include "registers/master/UFrmCadastro.h"

#include <QBuffer>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <memory>

namespace {

// Swallows the press that gave "OK" the focus when the manufacturer left
// empty was refused: the window must not go on with its confirmation.
class TCliqueRecusadoOft : public QObject {
public:
  using QObject::QObject;
  // Set by the focus handler in PConfiguraOftalmologia and cleared by the press it swallows.
  bool recusado = false;

protected:
  bool eventFilter(QObject*, QEvent* evento) override
  {
    // Qt moves the focus before it delivers the press, so the flag is already set when the press
    // that caused the refusal arrives here. It is cleared at once, and the next click on BtOk goes
    // through.
    if (evento->type() != QEvent::MouseButtonPress || !recusado) return false;
    recusado = false;
    return true;
  }
};

// The prescriptions window of the optical prescriptions: opened with the
// customer's code handed to its slot PConsultaReceitasCliente(QString).
const QString kJanelaReceitasOft = QStringLiteral("FormReceitas");

const QString kErroGravacaoOft = QStringLiteral("Ocorreu um erro durante a gravação dos dados oftalmologicos do cliente:\r");

TConexaoBanco* cnOft() { return TConexoesPrograma::get()->CnOrvalis(); }

// A date edit that holds only its mask.
bool dataVaziaOft(const QString& texto)
{
  // One digit is enough to count as filled: "__/__/____" is empty, while "1_/__/____" is not and
  // goes on to the date validation.
  for (QChar c : texto)
    if (c.isDigit()) return false;
  return true;
}

// Text that does not form a full date gives an invalid QDate, not an error.
QDate dataOft(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// The edit of each column of CLIENTEOFTALMOLOGICO besides the key and the
// prism type.
const QList<std::pair<QString, QString>>& camposOft()
{
  // Built once, on the first call, as pairs of column and object name of its edit.
  // PMostraConsultaOftalmologica and PGravaDadosOftalmologicos both walk this list, so a pair
  // added here is shown and saved alike. They use the edit found without a null test, so each name
  // must exist in PageOftal.
  static const QList<std::pair<QString, QString>> c = [] {
    QList<std::pair<QString, QString>> r;
    for (const QString& distancia : {QStringLiteral("Longe"), QStringLiteral("Perto")}) {
      for (const QString& olho : {QStringLiteral("OD"), QStringLiteral("OE")}) {
        // The object names differ in case: the column LONGEODESF belongs to LongeOdEsf, but
        // PERTOODESF to PertoODEsf. findChild compares names with case, so the spelling made here
        // has to follow the form's.
        const QString prefixo = distancia + (distancia == u"Longe" && olho == u"OD" ? QStringLiteral("Od") : olho);
        for (const char* grau : {"Esf", "Cil", "Eixo", "DNP", "AltCO"})
          r.append({(distancia + olho + QLatin1String(grau)).toUpper(), prefixo + QLatin1String(grau)});
      }
      // Outside the loop over "OD" and "OE": lenses, colour and manufacturer exist once per
      // distance, e.g. LONGELENTESCOR with LongeCor.
      r.append({distancia.toUpper() + QStringLiteral("LENTES"), distancia + QStringLiteral("Lentes")});
      r.append({distancia.toUpper() + QStringLiteral("LENTESCOR"), distancia + QStringLiteral("Cor")});
      r.append({distancia.toUpper() + QStringLiteral("LENTESFABRIC"), distancia + QStringLiteral("CodFabric")});
    }
    for (const char* adicao : {"De", "Para", "Entra", "Sai"})
      r.append({(QStringLiteral("PERTO") + QLatin1String(adicao)).toUpper(), QStringLiteral("Perto") + QLatin1String(adicao)});
    // "Lod" gives the column LOD_BASEPRISMA and the edit edtLod_BasePrisma.
    for (const char* base : {"Lod", "Loe", "Pod", "Poe"})
      r.append({QLatin1String(base).toString().toUpper() + QStringLiteral("_BASEPRISMA"),
                QStringLiteral("edt") + QLatin1String(base) + QStringLiteral("_BasePrisma")});
    r.append({QStringLiteral("PRISMA"), QStringLiteral("Prisma")});
    r.append({QStringLiteral("MEDICO"), QStringLiteral("Medico")});
    r.append({QStringLiteral("VALOR"), QStringLiteral("Valor")});
    r.append({QStringLiteral("ARMACAO"), QStringLiteral("Armacao")});
    r.append({QStringLiteral("OBSERVACAO"), QStringLiteral("Obs")});
    return r;
  }();
  return c;
}

} // namespace

// ------------------------------------------------------------------ set-up

void TFCadClie::PConfiguraOftalmologia()
{
  m_consultasOft = std::make_unique<TConsultasOftalmologicas>();
  // The other methods take a null m_uiOft as the sign that this tab has not been set up, and
  // several of them return early on it.
  m_uiOft = std::make_unique<Ui::TFCadClieOftalmologia>();
  auto* editor = new QWidget(ui->DadosOftalmologicos);
  m_uiOft->setupUi(editor);
  // The list on the left, the editor beside it.
  if (auto* caixa = qobject_cast<QBoxLayout*>(ui->DadosOftalmologicos->layout())) {
    caixa->setDirection(QBoxLayout::LeftToRight);
    caixa->addWidget(editor, 1);
  }
  QTableWidget* g = ui->GridConsultas;
  g->setMaximumWidth(340);
  g->setColumnCount(3);
  g->setHorizontalHeaderLabels({QStringLiteral("Dt. Consulta"), QStringLiteral("Médico"), QStringLiteral("Paciente")});
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  // The grid keeps one blank row when there is nothing to list; FChaveGradeOft reads that row as
  // "no consultation".
  g->setRowCount(1);
  connect(g, &QTableWidget::cellClicked, this, [this] { GridConsultasClick(); });

  Ui::TFCadClieOftalmologia* o = m_uiOft.get();
  o->DataConsulta->setInputMask(QStringLiteral("99/99/9999;_"));
  m_tipoPrismaOft = new QButtonGroup(o->TipoPrisma);
  // The id is the number of buttons already in the group, so the four get 0 to 3 in this order.
  // That id is what is stored as TIPOPRISMA, so changing the order would change the meaning of
  // saved consultations.
  for (QRadioButton* r : {o->rbTipoPrisma0, o->rbTipoPrisma1, o->rbTipoPrisma2, o->rbTipoPrisma3})
    m_tipoPrismaOft->addButton(r, m_tipoPrismaOft->buttons().size());
  connect(o->Prisma, &QLineEdit::textChanged, this, [this] { PAjustaTipoPrismaOft(); });
  // A code changed empties the manufacturer's name.
  connect(o->LongeCodFabric, &QLineEdit::textEdited, o->LongeMostraFabric, &QLineEdit::clear);
  // textEdited comes from the user's typing and not from setText, so filling the code by program,
  // as when a consultation is shown, does not wipe the name.
  connect(o->PertoCodFabric, &QLineEdit::textEdited, o->PertoMostraFabric, &QLineEdit::clear);
  for (QLineEdit* nome : {o->LongeMostraFabric, o->PertoMostraFabric}) nome->setEnabled(false);
  // Entering a manufacturer's code enables its name; going from an empty
  // code to "OK" is refused.
  auto* cliqueRecusado = new TCliqueRecusadoOft(ui->BtOk);
  ui->BtOk->installEventFilter(cliqueRecusado);
  // The signal belongs to the whole application and also fires for focus moves in other windows;
  // the tests below let through just the moves that concern the two code edits.
  connect(qApp, &QApplication::focusChanged, this, [this, cliqueRecusado](QWidget* antigo, QWidget* novo) {
    Ui::TFCadClieOftalmologia* f = m_uiOft.get();
    if (!f) return;
    if (novo == f->LongeCodFabric) f->LongeMostraFabric->setEnabled(true);
    if (novo == f->PertoCodFabric) f->PertoMostraFabric->setEnabled(true);
    if (novo != ui->BtOk || (antigo != f->LongeCodFabric && antigo != f->PertoCodFabric)) return;
    // The test above leaves nothing but the two code edits as the origin, so the cast holds.
    auto* codigo = static_cast<QLineEdit*>(antigo);
    // A disabled code edit means that the editor is locked, and then an empty code is no reason to
    // hold back the customer's confirmation.
    if (!codigo->isEnabled() || !codigo->text().trimmed().isEmpty()) return;
    const bool longe = codigo == f->LongeCodFabric;
    QLineEdit* nome = longe ? f->LongeMostraFabric : f->PertoMostraFabric;
    // Read before the alert, since the button may be released while the message is open. With
    // focus arriving by Tab no press follows, and a flag set then would swallow a later,
    // legitimate click.
    cliqueRecusado->recusado = QApplication::mouseButtons() != Qt::NoButton;
    TMessageUtil::FAlerta(QStringLiteral("O fabricante não pode ficar em branco."));
    PMostraPaginaOft(longe ? f->Longe : f->Perto, codigo);
    nome->clear();
    nome->setEnabled(false);
  });
  const std::pair<QPushButton*, void (TFCadClie::*)()> botoes[] = {
    {o->BtIncOft, &TFCadClie::BtIncOftClick},           {o->BtAltOft, &TFCadClie::BtAltOftClick},
    {o->BtExcOft, &TFCadClie::BtExcOftClick},           {o->GravarOft, &TFCadClie::GravarOftClick},
    {o->BtCancelaOftal, &TFCadClie::BtCancelaOftalClick}, {o->ImprimirOft, &TFCadClie::ImprimirOftClick},
    {o->BtImagem, &TFCadClie::BtImagemClick}};
  for (const auto& [botao, acao] : botoes) connect(botao, &QPushButton::clicked, this, acao);
  // "Inclui Fabricante": the manufacturers' register, one for the program.
  for (QPushButton* b : {o->BtLongeFabric, o->btPertoFabric})
    connect(b, &QPushButton::clicked, this, [] {
      TFCdFabri* cadastro = FJanelaUnica<TFCdFabri>();
      cadastro->show();
      cadastro->raise();
    });

  // The prescriptions go with the setting "P", when their window is in the program.
  ui->BtReceitas->setText(QStringLiteral("Recei&tas"));
  // Here the setting must be "P", whereas FUsaConsultasOftalmologicas asks for "C", so the
  // prescriptions button and the consultations of a new customer exclude each other.
  ui->BtReceitas->setVisible(m_dadosOftalmologicos == u"S" && m_gravarReceitas == u"P" &&
                             TCatalogoJanelas::existe(kJanelaReceitasOft));
  connect(ui->BtReceitas, &QPushButton::clicked, this, &TFCadClie::BtReceitasClick);
}

bool TFCadClie::FUsaConsultasOftalmologicas() const
{
  return m_dadosOftalmologicos == u"S" && m_gravarReceitas == u"C";
}

QString TFCadClie::FCodigoOftalmologico() const
{
  const QString codigo = ui->CodCliente->text().trimmed();
  // A customer still without a code gets the constant kSemCodigo. Saving, finding and removing
  // take their key from this method, so a consultation typed before the code exists can be found
  // again under the same key.
  return codigo.isEmpty() ? TConsultasOftalmologicas::kSemCodigo : codigo;
}

// ------------------------------------------------------------------ the list

void TFCadClie::PMostraDadosOftalmologicos()
{
  try {
    // A customer being included has no consultations yet.
    if (m_dadosOftalmologicos != u"S" || m_opcao == u"I") m_consultasOft->Limpar();
    else m_consultasOft->Carregar(cnOft(), ui->CodCliente->text().trimmed());
  } catch (const EErro& e) {
    // A failed load must not leave consultations of another customer, or part of a list, in
    // memory. The grid is rebuilt below in this case too, and so shows the blank row.
    m_consultasOft->Limpar();
    TMessageUtil::FErro(e.mensagem());
  }
  PMontaGridConsultas();
}

void TFCadClie::PLimpaGradeConsultas()
{
  ui->GridConsultas->clearContents();
  ui->GridConsultas->setRowCount(1);
}

void TFCadClie::PLimpaConsultasOftalmologicas()
{
  m_consultasOft->Limpar();
  PLimpaGradeConsultas();
}

void TFCadClie::PMontaGridConsultas()
{
  // Rebuilding the list also locks the editor, so callers that want it open must enable it
  // afterwards.
  PHabilitaDadosOftalmologicos(false);
  QTableWidget* g = ui->GridConsultas;
  PLimpaGradeConsultas();
  const QList<TConsultaOftalmologica>& consultas = m_consultasOft->consultas();
  // No consultations still gives one row, max(1, 0) = 1; three give three rows.
  g->setRowCount(std::max<int>(1, consultas.size()));
  for (int linha = 0; linha < consultas.size(); ++linha) {
    const TConsultaOftalmologica& c = consultas.at(linha);
    const QString celulas[] = {c.dataCons.toString(QStringLiteral("dd/MM/yyyy")),
                               c.valores.value(QStringLiteral("MEDICO")).toString(), c.paciente};
    // The table takes ownership of the items, and clearContents deletes them at the next rebuild.
    for (int coluna = 0; coluna < 3; ++coluna) g->setItem(linha, coluna, new QTableWidgetItem(celulas[coluna]));
  }
}

bool TFCadClie::FChaveGradeOft(QDate& data, QString& paciente) const
{
  const QTableWidget* g = ui->GridConsultas;
  // currentRow is -1 when no cell is current; the first row is used then.
  const int linha = std::max(0, g->currentRow());
  const QTableWidgetItem* celData = g->item(linha, 0);
  if (!celData || celData->text().trimmed().isEmpty()) return false;
  // The key is read back from the text of the cells, so the date format written by
  // PMontaGridConsultas and the one read by dataOft must stay the same.
  data = dataOft(celData->text());
  paciente = g->item(linha, 2) ? g->item(linha, 2)->text() : QString();
  return true;
}

// ------------------------------------------------------------------ the editor

void TFCadClie::PHabilitaDadosOftalmologicos(bool habilita)
{
  Ui::TFCadClieOftalmologia* o = m_uiOft.get();
  // The numeric edits are line edits too, so this loop reaches them as well.
  for (QLineEdit* e : o->PageOftal->findChildren<QLineEdit*>()) e->setEnabled(habilita);
  for (QWidget* w : std::initializer_list<QWidget*>{o->BtLongeFabric, o->btPertoFabric, o->TipoPrisma}) w->setEnabled(habilita);
  // The manufacturers' names stay locked even when the editor opens; the focus handler enables a
  // name when its code is entered.
  for (QLineEdit* nome : {o->LongeMostraFabric, o->PertoMostraFabric}) nome->setEnabled(false);
  // Has to come last: it depends on whether Prisma was enabled above, and it narrows the state
  // just given to TipoPrisma.
  PAjustaTipoPrismaOft();
}

// The prism type goes with a prism above zero.
void TFCadClie::PAjustaTipoPrismaOft()
{
  // With Prisma enabled, a value of 0 closes the group and 1.5 opens it. With Prisma locked the
  // group is closed whatever the value.
  m_uiOft->TipoPrisma->setEnabled(m_uiOft->Prisma->isEnabled() && m_uiOft->Prisma->Value() > 0);
}

void TFCadClie::PBotoesConsultaOft(bool habilita)
{
  for (QWidget* w : std::initializer_list<QWidget*>{m_uiOft->BtAltOft, m_uiOft->BtIncOft, m_uiOft->BtExcOft,
                                                    ui->GridConsultas})
    w->setEnabled(habilita);
}

void TFCadClie::PAjustaDadosOftalmologicos()
{
  if (!m_uiOft) return;
  // Forgetting the operation and the selection makes the user click a row again before changing or
  // removing a consultation.
  m_operacaoOft.clear();
  m_consultaSelecionadaOft = false;
  PHabilitaDadosOftalmologicos(false);
  PBotoesConsultaOft(m_opcao == u"I" || m_opcao == u"A");
  // Opened again after PBotoesConsultaOft, which locks the grid outside "I" and "A": consultations
  // can be looked at even where they cannot be changed.
  ui->GridConsultas->setEnabled(true);
  for (QPushButton* b : {m_uiOft->GravarOft, m_uiOft->BtCancelaOftal}) b->setEnabled(false);
  m_uiOft->ImprimirOft->setEnabled(true);
  // The logo of the printout is the branch's: only MESTRE and ADMIN change it.
  const QString usuario = UsuarioAtual.trimmed().toUpper();
  m_uiOft->BtImagem->setEnabled(usuario == u"MESTRE" || usuario == u"ADMIN");
}

void TFCadClie::PLimpaDadosOftalmologicos()
{
  if (!m_uiOft) return;
  Ui::TFCadClieOftalmologia* o = m_uiOft.get();
  // In the operations that may change the customer, clearing the editor also gives the list and
  // its buttons back and closes GravarOft. A caller that needs another state has to set it after
  // this call.
  if (m_opcao == u"A" || m_opcao == u"I") {
    PBotoesConsultaOft(true);
    o->GravarOft->setEnabled(false);
  }
  o->ImprimirOft->setEnabled(true);
  // Numeric edits go back to the value 0; the next loop skips them, so that they are not emptied
  // as text.
  for (TNumEdit* n : o->PageOftal->findChildren<TNumEdit*>()) n->setValue(0);
  for (QLineEdit* e : o->PageOftal->findChildren<QLineEdit*>())
    if (!qobject_cast<TNumEdit*>(e)) e->clear();
  m_tipoPrismaOft->button(0)->setChecked(true);
}

void TFCadClie::PMostraConsultaOftalmologica()
{
  QDate data;
  QString paciente;
  if (!FChaveGradeOft(data, paciente)) return;
  // The grid holds just text, so the record is looked up in memory by code, date and patient. When
  // it is not there the editor keeps what it was showing.
  const int i = m_consultasOft->FLocaliza(FCodigoOftalmologico(), data, paciente);
  if (i < 0) return;
  const TConsultaOftalmologica& c = m_consultasOft->consultas().at(i);
  Ui::TFCadClieOftalmologia* o = m_uiOft.get();
  o->DataConsulta->setText(c.dataCons.toString(QStringLiteral("dd/MM/yyyy")));
  o->Paciente->setText(c.paciente);
  for (const auto& [coluna, nome] : camposOft()) {
    auto* e = o->PageOftal->findChild<QLineEdit*>(nome);
    // Numeric edits take the stored value as a number; a column missing from the record shows as 0
    // there and as empty text in the other edits.
    if (auto* n = qobject_cast<TNumEdit*>(e)) n->setValue(c.valores.value(coluna).toDouble());
    else e->setText(c.valores.value(coluna).toString());
  }
  // The record keeps the manufacturers' codes, not their names, so the names are looked up here,
  // after the loop has filled the codes. An error is reported and the fields already filled stay.
  try {
    for (auto [codigo, nome] : {std::pair{o->LongeCodFabric, o->LongeMostraFabric}, std::pair{o->PertoCodFabric, o->PertoMostraFabric}})
      nome->setText(codigo->text().trimmed().isEmpty()
                      ? QString()
                      : TConsultasOftalmologicas::FDescricaoFabricante(cnOft(), codigo->text().trimmed()));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // An id outside 0 to 3 has no button, and the choice then stays as it was. A missing value
  // converts to 0, the first type.
  if (QAbstractButton* tipo = m_tipoPrismaOft->button(c.valores.value(QStringLiteral("TIPOPRISMA")).toInt()))
    tipo->setChecked(true);
  // Showing a consultation does not open the prism type; PHabilitaDadosOftalmologicos does that
  // when the change begins.
  o->TipoPrisma->setEnabled(false);
}

bool TFCadClie::PGravaDadosOftalmologicos()
{
  Ui::TFCadClieOftalmologia* o = m_uiOft.get();
  TConsultaOftalmologica c;
  c.codCliente = FCodigoOftalmologico();
  // A blank mask becomes a null date, though GravarOftClick refuses a blank date before it calls
  // this method.
  c.dataCons = dataVaziaOft(o->DataConsulta->text()) ? QDate() : dataOft(o->DataConsulta->text());
  c.paciente = o->Paciente->text().trimmed();
  for (const auto& [coluna, nome] : camposOft()) {
    auto* e = o->PageOftal->findChild<QLineEdit*>(nome);
    if (auto* n = qobject_cast<TNumEdit*>(e)) c.valores.insert(coluna, n->Value());
    else c.valores.insert(coluna, e->text());
  }
  // checkedId is -1 when no button is checked; it is stored as 0, the first type.
  c.valores.insert(QStringLiteral("TIPOPRISMA"), std::max(0, m_tipoPrismaOft->checkedId()));
  // The second argument tells an inclusion from a change. A false result is reported as a repeated
  // consultation, and GravarOftClick then leaves the editor as typed.
  if (m_consultasOft->FGrava(c, m_operacaoOft == u"I")) return true;
  TMessageUtil::FAlerta(QStringLiteral("Já existe esta consulta cadastrada. Não sera possível recadastra-la."));
  return false;
}

void TFCadClie::PExcluiDadosOftalmologicos()
{
  QDate data;
  QString paciente;
  // The first cell is blank or missing exactly when the grid shows its placeholder row, and then
  // there is nothing to remove.
  const QTableWidgetItem* primeira = ui->GridConsultas->item(0, 0);
  if (!primeira || primeira->text().trimmed().isEmpty() || !FChaveGradeOft(data, paciente)) return;
  m_consultasOft->FExclui(FCodigoOftalmologico(), data, paciente);
}

// ------------------------------------------------------------------ the buttons

void TFCadClie::BtIncOftClick()
{
  Ui::TFCadClieOftalmologia* o = m_uiOft.get();
  m_operacaoOft = QStringLiteral("I");
  PHabilitaDadosOftalmologicos(true);
  PBotoesConsultaOft(false);
  o->BtIncOft->setEnabled(true);
  o->ImprimirOft->setEnabled(false);
  o->BtCancelaOftal->setEnabled(true);
  PLimpaDadosOftalmologicos();
  // Must follow PLimpaDadosOftalmologicos, which disables GravarOft in operations "A" and "I".
  o->GravarOft->setEnabled(true);
  // The customer is proposed as the patient, with the name cut to the length the field accepts.
  o->Paciente->setText(ui->Nome->text().left(o->Paciente->maxLength()));
  PMostraPaginaOft(o->TabConsulta, o->DataConsulta);
}

bool TFCadClie::FConsultaEscolhidaOft() const
{
  // Both tests are needed. A click on the blank row also marks a consultation as selected, but
  // fills no date; and clearing the editor empties the date without resetting the mark.
  if (m_consultaSelecionadaOft && !dataVaziaOft(m_uiOft->DataConsulta->text())) return true;
  TMessageUtil::FAlerta(QStringLiteral("Favor selecionar uma consulta antes de selecionar está opção."));
  return false;
}

void TFCadClie::BtAltOftClick()
{
  Ui::TFCadClieOftalmologia* o = m_uiOft.get();
  m_operacaoOft = QStringLiteral("A");
  if (!FConsultaEscolhidaOft()) return;
  // Opens the line edits as a whole first; the two that form the key are locked again below, so
  // the order matters.
  PHabilitaDadosOftalmologicos(true);
  for (QWidget* w : std::initializer_list<QWidget*>{ui->GridConsultas, o->BtExcOft, o->BtIncOft}) w->setEnabled(false);
  // Date and patient identify the consultation.
  o->Paciente->setEnabled(false);
  o->DataConsulta->setEnabled(false);
  o->BtCancelaOftal->setEnabled(true);
  o->GravarOft->setEnabled(true);
  o->ImprimirOft->setEnabled(false);
  // The focus goes to Medico because the date, where an inclusion starts, is locked here.
  PMostraPaginaOft(o->TabConsulta, o->Medico);
}

void TFCadClie::BtExcOftClick()
{
  Ui::TFCadClieOftalmologia* o = m_uiOft.get();
  m_operacaoOft = QStringLiteral("E");
  if (!FConsultaEscolhidaOft()) return;
  for (QPushButton* b : {o->BtAltOft, o->BtIncOft, o->ImprimirOft}) b->setEnabled(false);
  if (TMessageUtil::FConfirmacao(QStringLiteral("Confirma exclusão desta consulta?"))) {
    // The key comes from the grid's current row, so the removal has to run before
    // PMontaGridConsultas clears the cells.
    PExcluiDadosOftalmologicos();
    PMontaGridConsultas();
    PLimpaDadosOftalmologicos();
    return;
  }
  // After a refusal the selection is dropped, and a row must be clicked again before the next
  // change or removal.
  m_consultaSelecionadaOft = false;
  PBotoesConsultaOft(true);
  o->ImprimirOft->setEnabled(true);
  o->GravarOft->setEnabled(false);
  PLimpaDadosOftalmologicos();
}

void TFCadClie::GravarOftClick()
{
  Ui::TFCadClieOftalmologia* o = m_uiOft.get();
  // A date edit holding only its mask would be completed with today's month
  // and refused as invalid: it is refused as blank.
  if (dataVaziaOft(o->DataConsulta->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Data da consulta não pode ficar em branco."));
    PMostraPaginaOft(o->TabConsulta, o->DataConsulta);
    return;
  }
  if (!FValidaDataEdit(o->DataConsulta, QStringLiteral("Data da consulta"), false)) return;
  if (o->Paciente->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Paciente não foi informado favor verificar."));
    PMostraPaginaOft(o->TabConsulta, o->Paciente);
    return;
  }
  // Zero is accepted; a value of -1 is refused.
  if (o->Valor->Value() < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Valor da consulta não pode ser negativo."));
    PMostraPaginaOft(o->TabConsulta, o->Valor);
    return;
  }
  try {
    // False means that the refusal has already been shown. Returning here, before the rebuild and
    // the clearing below, keeps what was typed so that it can be corrected.
    if (!PGravaDadosOftalmologicos()) return;
  } catch (const std::exception& e) {
    TMessageUtil::FAlerta(kErroGravacaoOft + FTraduzErroBanco(e));
    return;
  }
  PMontaGridConsultas();
  PLimpaDadosOftalmologicos();
  m_consultaSelecionadaOft = false;
  PBotoesConsultaOft(true);
  o->ImprimirOft->setEnabled(true);
  o->GravarOft->setEnabled(false);
  PHabilitaDadosOftalmologicos(false);
}

void TFCadClie::BtCancelaOftalClick()
{
  // Clears the editor and not the consultations in memory, so those already recorded stay in the
  // list.
  PLimpaDadosOftalmologicos();
  m_operacaoOft.clear();
  m_uiOft->BtCancelaOftal->setEnabled(false);
  PHabilitaDadosOftalmologicos(false);
}

void TFCadClie::GridConsultasClick()
{
  // With no operation on the customer in progress a click on the list does nothing.
  if (m_opcao.isEmpty()) return;
  PMostraConsultaOftalmologica();
  m_consultaSelecionadaOft = true;
}

// ------------------------------------------------------------------ keys

void TFCadClie::PMostraPaginaOft(QWidget* pagina, QWidget* foco)
{
  // The customer's tab comes first, then the page inside it, so that the field is on screen when
  // it gets the focus. A disabled field cannot take it, and then just the pages change.
  ui->PageCliente->setCurrentWidget(ui->DadosOftalmologicos);
  m_uiOft->PageOftal->setCurrentWidget(pagina);
  if (foco->isEnabled()) TMessageUtil::PFoco(foco);
}

bool TFCadClie::FSaidaCampoOftCadClie(QWidget* campo)
{
  Ui::TFCadClieOftalmologia* o = m_uiOft.get();
  // In this method true goes with the paths that moved the focus or refused the field, and false
  // with those where nothing was done about it. A blank date may be left; a filled one gives true
  // when the validation fails.
  if (campo == o->DataConsulta) {
    if (dataVaziaOft(o->DataConsulta->text())) return false;
    return !FValidaDataEdit(o->DataConsulta, QStringLiteral("Data da consulta"), true);
  }
  // Leaving the patient leads to the far prescription. In a change the patient is locked, so
  // leaving Obs takes that step instead.
  if (campo == o->Paciente || (campo == o->Obs && !o->Paciente->isEnabled())) {
    PMostraPaginaOft(o->Longe, o->LongeOdEsf);
    return true;
  }
  if (campo == o->LongeCodFabric) {
    // The near prescription opens only after the manufacturer was accepted; otherwise
    // FFabricanteExit2 has decided where the user stays.
    if (FFabricanteExit2(true)) PMostraPaginaOft(o->Perto, o->PertoODEsf);
    return true;
  }
  if (campo == o->PertoCodFabric) return !FFabricanteExit2(false);
  if (campo == o->PertoSai) {
    PMostraPaginaOft(o->Outros, o->Prisma);
    return true;
  }
  return false;
}

// Esc while a consultation is being typed drops it.
bool TFCadClie::FEscOftCadClie()
{
  // m_operacaoOft still holds "I" after a consultation is recorded, so the enabled date edit is
  // what shows that one is really being typed. In a change the date is locked and Esc is not taken
  // here.
  if (!m_uiOft || ui->PageCliente->currentWidget() != ui->DadosOftalmologicos || m_operacaoOft != u"I" ||
      !m_uiOft->DataConsulta->isEnabled())
    return false;
  BtCancelaOftalClick();
  return true;
}

bool TFCadClie::FFabricanteExit2(bool longe)
{
  Ui::TFCadClieOftalmologia* o = m_uiOft.get();
  QLineEdit* codigo = longe ? o->LongeCodFabric : o->PertoCodFabric;
  QLineEdit* nome = longe ? o->LongeMostraFabric : o->PertoMostraFabric;
  QWidget* pagina = longe ? o->Longe : o->Perto;
  // True means that the field may be left: the editor is locked, or the code was found. A locked
  // field is neither searched nor looked up.
  if (!codigo->isEnabled()) return true;
  const QString texto = codigo->text().trimmed();
  if (texto.isEmpty()) {
    // "Localiza Fabricante" fills both fields with the one chosen.
    TFFiltroFabr::FPesquisa();
    // The search hands its choice back through these two global variables, and an empty code means
    // that nothing was chosen.
    if (!VCodFabricPesq.isEmpty()) {
      codigo->setText(VCodFabricPesq);
      nome->setText(VDescFabricPesq);
    }
    // Emptied after use, so that a later search closed without a choice does not bring back this
    // manufacturer.
    VCodFabricPesq.clear();
    VDescFabricPesq.clear();
    nome->setEnabled(false);
    // False even when one was chosen: the user stays on the field, and the chosen code goes
    // through the lookup below at the next exit.
    return false;
  }
  // The lookup reads the edit again, so the code as rewritten here is the one searched and later
  // saved.
  codigo->setText(FZeroEsquerda(texto, 5));
  bool encontrado = false;
  QString descricao;
  try {
    // The flag tells an unknown code from a registered manufacturer whose description is empty.
    descricao = TConsultasOftalmologicas::FDescricaoFabricante(cnOft(), codigo->text(), &encontrado);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (!encontrado) {
    TMessageUtil::FAlerta(QStringLiteral("Fabricante não cadastrado."));
    // With the code emptied, leaving the field again opens the search instead of repeating the
    // lookup.
    codigo->clear();
    nome->clear();
    nome->setEnabled(false);
    PMostraPaginaOft(pagina, codigo);
    return false;
  }
  nome->setText(descricao);
  nome->setEnabled(false);
  return true;
}

// ------------------------------------------------------------------ the customer's save

const TConsultasOftalmologicas* TFCadClie::FConsultasAGravar(bool inclusao) const
{
  // An inclusion needs the setting "C" as well, while a change needs just "S". With "S" and "P" an
  // inclusion gets null and a change gets the list. The pointer still belongs to m_consultasOft,
  // so the caller must not free it.
  const bool grava = inclusao ? FUsaConsultasOftalmologicas() : m_dadosOftalmologicos == u"S";
  return grava ? m_consultasOft.get() : nullptr;
}

// ------------------------------------------------------------------ printing

void TFCadClie::ImprimirOftClick()
{
  if (m_opcao.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não a dados para gerar esta impressão"));
    return;
  }
  // The filled date shows that a consultation is in the editor; what gets printed is the record in
  // memory found by the key of the grid's row.
  if (dataVaziaOft(m_uiOft->DataConsulta->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Selecione a consulta a ser impressa."));
    return;
  }
  QDate data;
  QString paciente;
  if (!FChaveGradeOft(data, paciente)) return;
  const int i = m_consultasOft->FLocaliza(FCodigoOftalmologico(), data, paciente);
  if (i < 0) return;
  TDadosImpressaoOftalmologica dados;
  try {
    dados = TImpressaoConsultaOftalmologica::FDados(cnOft(), m_consultasOft->consultas().at(i));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  TImpressaoConsultaOftalmologica::PImprime(dados, this);
}

namespace {
const QString kErroGravarLogoOft = QStringLiteral("Erro ao gravar a imagem no banco de dados.");
} // namespace

void TFCadClie::BtImagemClick()
{
  TConexaoBanco* cn = cnOft();
  try {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("Select LogoFilial From Filiais Where Filiais.CodEmpresa = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(EmpresaAtual);
    q.Open();
    // The question appears only when the branch already has image bytes. A branch that is not
    // found passes here and is caught after the update, by its count of rows.
    if (!q.IsEmpty() && !q.Fields(0).AsBytes().isEmpty() &&
        !TMessageUtil::FConfirmacao(QStringLiteral("Já existe uma imagem salva, deseja altera-la?")))
      return;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  const QString arquivo = TExecutorModal::FArquivoAbrir(this, QStringLiteral("Configurar logo para impressão."),
                                                        QStringLiteral("Imagens (*.bmp *.jpg *.jpeg)"));
  if (arquivo.isEmpty()) return;
  // The last three letters decide: "logo.bmp" gives BMP, while "logo.jpg" gives JPG and
  // "logo.jpeg" gives PEG, and both of these take the JPEG path.
  const QString extensao = arquivo.right(3).toUpper();
  // Only a regular file, opened without waiting (a pipe under an image's
  // name would hold the window), and no larger than a branch's logo may be:
  // refused before it is read.
  QFile f;
  QByteArray lido;
  switch (FAbreArquivoComum(f, arquivo)) {
  case TAberturaArquivo::NaoComum: TMessageUtil::FAlerta(logofilial::FMensagemNaoArquivo()); return;
  case TAberturaArquivo::Falhou: TMessageUtil::FAlerta(kErroGravarLogoOft); return;
  case TAberturaArquivo::Aberto: break;
  }
  // The size is tested first, so a file too large is not read. The read asks for one byte more
  // than the limit: if the file has grown since, or its size was reported too low, that extra byte
  // reveals it.
  if (f.size() > logofilial::kTamanhoMaximo || (lido = f.read(logofilial::kTamanhoMaximo + 1)).size() >
                                                   logofilial::kTamanhoMaximo) {
    TMessageUtil::FAlerta(logofilial::FMensagemLimites(std::max<qint64>(f.size(), lido.size()), 0, 0));
    return;
  }
  f.close();
  try {
    QByteArray imagem;
    if (extensao == u"BMP") {
      // A bitmap is stored byte for byte, without being decoded.
      imagem = lido;
    } else {
      // Any other picture is read as a JPEG and kept as a bitmap.
      QBuffer origem(&lido);
      origem.open(QIODevice::ReadOnly);
      QImageReader leitor(&origem, "JPEG");
      // With detection off the content must really be JPEG: a PNG renamed to .jpg gives a null
      // image and ends in the error below.
      leitor.setAutoDetectImageFormat(false);
      const QImage jpeg = leitor.read();
      // The exceptions of this block end in the catch below, which shows one fixed message; their
      // own texts are not displayed.
      if (jpeg.isNull()) throw EErro(leitor.errorString());
      QBuffer memoria(&imagem);
      memoria.open(QIODevice::WriteOnly);
      if (!jpeg.save(&memoria, "BMP")) throw EErro(QStringLiteral("BMP"));
    }
    TTransacao transacao(cn);
    TConsulta u(cn);
    u.setSQL(QStringLiteral("Update Filiais Set LogoFilial = :Imagem Where Filiais.CodEmpresa = :PCodEmpresa"));
    u.ParamByName(QStringLiteral("Imagem")).setAsBlob(imagem);
    u.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(EmpresaAtual);
    u.ExecSQL();
    // An update that matches no branch is not a database error. Without this test the success
    // message would appear with nothing recorded.
    if (u.RowsAffected() == 0) throw EErro(EmpresaAtual);
    // Reached only when a row was updated; a failure in any step above leaves the block before the
    // confirmation.
    transacao.confirmar();
  } catch (const std::exception&) {
    TMessageUtil::FAlerta(kErroGravarLogoOft);
    return;
  }
  TMessageUtil::FInformacao(QStringLiteral("Imagem gravada com sucesso."));
}

// ------------------------------------------------------------------ prescriptions

bool TFCadClie::FClientePossuiReceitas(const QString& codigo)
{
  // The count returns one row even for a customer without prescriptions, so the first field can be
  // read without testing for an empty result. A database error is left to BtReceitasClick, which
  // shows it.
  TConsulta q(cnOft());
  q.setSQL(QStringLiteral("Select Count(Cab_ReceitaOftalmologica.CodCliente) As Existe From Cab_ReceitaOftalmologica "
                          "Where CodCliente = :PCodCliente"));
  q.ParamByName(QStringLiteral("PCodCliente")).setAsString(codigo);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

void TFCadClie::BtReceitasClick()
{
  const QString codigo = ui->CodCliente->text().trimmed();
  try {
    if (!FClientePossuiReceitas(codigo)) {
      TMessageUtil::FAlerta(QStringLiteral("Este cliente não possui receitas."));
      return;
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Shown read-only and modally by the window itself, then freed.
  std::unique_ptr<QWidget> receitas(TCatalogoJanelas::criar(kJanelaReceitasOft, this));
  // The window is known here just as a QWidget, so its slot is called by name; a change to the
  // slot's name or argument would show up at run time and not when compiling. In the same thread
  // the call runs directly, so the slot has finished before the pointer frees the window.
  if (receitas) QMetaObject::invokeMethod(receitas.get(), "PConsultaReceitasCliente", Q_ARG(QString, codigo));
}
