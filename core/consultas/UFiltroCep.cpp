#include "core/consultas/UFiltroCep.h"
#include "ui_UFiltroCep.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>

namespace {

// Typed text goes to the edit in capitals.
void filtroCepMaiusculas(QLineEdit* edit)
{
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    const QString maiusculas = t.toUpper();
    if (maiusculas == t) return;
    const int cursor = edit->cursorPosition();
    edit->setText(maiusculas);
    edit->setCursorPosition(cursor);
  });
}

} // namespace

TFFiltroCep::TFFiltroCep(QWidget* pai)
  : TFrmBasico(pai), ui(std::make_unique<Ui::TFFiltroCep>()), m_dados(new TDadosMemoria(this))
{
  // The caller frees the dialog after reading its choice.
  setAttribute(Qt::WA_DeleteOnClose, false);
  ui->setupUi(this);
  // Fixed border at the designed size, or larger where the controls need it
  // at the font in use.
  setFixedSize(QSize(635, 363).expandedTo(sizeHint()));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The postal code's hint comes and goes with the focus: the line keeps its room.
  QSizePolicy dica = ui->LCep->sizePolicy();
  dica.setRetainSizeWhenHidden(true);
  ui->LCep->setSizePolicy(dica);
  ui->LCep->hide();
  ui->BtVoltar->hide();

  ui->DBGradeCEP->setDados(m_dados);
  ui->DBGradeCEP->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->DBGradeCEP->setSelectionMode(QAbstractItemView::SingleSelection);
  ui->DBGradeCEP->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->DBGradeCEP->adicionaColuna(QStringLiteral("RUA"), QStringLiteral("RUA"), 327);
  ui->DBGradeCEP->adicionaColuna(QStringLiteral("BAIRRO1"), QStringLiteral("BAIRRO"), 229);
  ui->DBGradeCEP->adicionaColuna(QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 237);
  ui->DBGradeCEP->adicionaColuna(QStringLiteral("UF"), QStringLiteral("UF"), 28);
  ui->DBGradeCEP->adicionaColuna(QStringLiteral("CEP"), QStringLiteral("CEP"), 93);

  for (QLineEdit* e : {ui->EdtRua, ui->EdtBairro, ui->EdtCidade, ui->EdtEstado, ui->EdtCep}) filtroCepMaiusculas(e);
  // The hint on the postal code's form shows while the postal code has the focus.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* agora) { ui->LCep->setVisible(agora == ui->EdtCep); });
  connect(ui->BtOk, &QPushButton::clicked, this, &TFFiltroCep::BtOkClick);
  connect(ui->BtLimpar, &QPushButton::clicked, this, &TFFiltroCep::BtLimparClick);
  connect(ui->BtVoltar, &QPushButton::clicked, this, &TFFiltroCep::BtVoltarClick);
  connect(ui->DBGradeCEP, &QAbstractItemView::doubleClicked, this, &TFFiltroCep::DBGradeCEPDblClick);
  for (QRadioButton* r : {ui->OrdemRua, ui->OrdemBairro, ui->OrdemCidade, ui->OrdemEstado, ui->OrdemCep})
    connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
      if (marcado) OrdemClick();
    });
  ui->EdtRua->setFocus(Qt::OtherFocusReason);
}

TFFiltroCep::~TFFiltroCep()
{
  // Focus moves while the controls go; the hint must not hear of it any more.
  disconnect(qApp, nullptr, this, nullptr);
}

QString TFFiltroCep::campoOrdem() const
{
  if (ui->OrdemBairro->isChecked()) return QStringLiteral("Bairro1");
  if (ui->OrdemCidade->isChecked()) return QStringLiteral("Cidade");
  if (ui->OrdemEstado->isChecked()) return QStringLiteral("UF");
  if (ui->OrdemCep->isChecked()) return QStringLiteral("CEP");
  return QStringLiteral("Rua");
}

void TFFiltroCep::BtOkClick()
{
  // Each filled filter is a prefix match; the typed texts travel as bound values.
  struct Filtro {
    QLineEdit* edit;
    const char* coluna;
    const char* parametro;
  };
  const Filtro filtros[] = {{ui->EdtRua, "Rua", "PRUA"},
                            {ui->EdtBairro, "Bairro1", "PBAIRRO"},
                            {ui->EdtCidade, "Cidade", "PCIDADE"},
                            {ui->EdtEstado, "UF", "PUF"},
                            {ui->EdtCep, "CEP", "PCEP"}};
  m_aberta = false;
  m_dados->fecha();
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.SQL() << QStringLiteral("Select RUA, CIDADE, BAIRRO1, CEP, UF from CEP");
    bool primeiro = true;
    for (const Filtro& f : filtros) {
      if (f.edit->text().trimmed().isEmpty()) continue;
      // The pattern is one character longer than the column ("%" appended).
      q.SQL() << (primeiro ? QStringLiteral("Where ") : QStringLiteral("And ")) + QLatin1String(f.coluna) +
                   QStringLiteral(" Like Cast(:") + QLatin1String(f.parametro) + QStringLiteral(" As VarChar(100))");
      primeiro = false;
    }
    q.SQL() << QStringLiteral("Order By ") + campoOrdem();
    for (const Filtro& f : filtros)
      if (!f.edit->text().trimmed().isEmpty())
        q.ParamByName(QLatin1String(f.parametro)).setAsString(f.edit->text() + QStringLiteral("%"));
    q.Open();
    m_dados->carrega(q);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  m_aberta = true;
  if (!m_dados->IsEmpty()) ui->DBGradeCEP->setRegistroAtual(0);
  TMessageUtil::PFoco(ui->DBGradeCEP);
}

void TFFiltroCep::BtLimparClick()
{
  ui->EdtRua->clear();
  ui->EdtBairro->clear();
  ui->EdtCidade->clear();
  ui->EdtCep->clear();
  m_aberta = false;
  m_dados->fecha();
  TMessageUtil::PFoco(ui->EdtRua);
}

void TFFiltroCep::BtVoltarClick() { reject(); }

void TFFiltroCep::DBGradeCEPDblClick() { PEscolhe(); }

void TFFiltroCep::OrdemClick()
{
  if (m_aberta) BtOkClick();
}

bool TFFiltroCep::filtrosVazios() const
{
  return ui->EdtRua->text().trimmed().isEmpty() && ui->EdtBairro->text().trimmed().isEmpty() &&
         ui->EdtCidade->text().trimmed().isEmpty() && ui->EdtCep->text().trimmed().isEmpty();
}

QString TFFiltroCep::BuscaCodCidade() const
{
  const int linha = ui->DBGradeCEP->registroAtual();
  if (!m_aberta || linha < 0 || linha >= m_dados->RecordCount()) return {};
  TConsulta q(TConexoesPrograma::get()->DbOrvalis());
  q.SQL() << QStringLiteral("Select CodCidade From Cidades") << QStringLiteral("Where Cidade = :PCidade And Estado = :PEstado");
  q.ParamByName(QStringLiteral("PCidade")).setAsString(m_dados->valor(linha, QStringLiteral("CIDADE")).toString().toUpper());
  q.ParamByName(QStringLiteral("PEstado")).setAsString(m_dados->valor(linha, QStringLiteral("UF")).toString().toUpper());
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODCIDADE")).AsString();
}

void TFFiltroCep::PEscolhe()
{
  const int linha = ui->DBGradeCEP->registroAtual();
  if (!m_aberta || m_dados->IsEmpty() || linha < 0 || linha >= m_dados->RecordCount()) return;
  try {
    m_escolha.Rua = m_dados->valor(linha, QStringLiteral("RUA")).toString().toUpper();
    m_escolha.Bairro = m_dados->valor(linha, QStringLiteral("BAIRRO1")).toString().toUpper();
    m_escolha.CodCidade = BuscaCodCidade();
    m_escolha.Estado = m_dados->valor(linha, QStringLiteral("UF")).toString().toUpper();
    m_escolha.Cep = m_dados->valor(linha, QStringLiteral("CEP")).toString().toUpper();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  m_escolhido = true;
  accept();
}

bool TFFiltroCep::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  if (foco == ui->DBGradeCEP || ui->DBGradeCEP->isAncestorOf(foco)) {
    PEscolhe();
    return true;
  }
  PMoveFoco(this, true);
  return true;
}

bool TFFiltroCep::FTeclaEsc()
{
  if (filtrosVazios()) reject();
  else BtLimparClick();
  return true;
}

bool TFFiltroCep::Executa(REndereco& endereco)
{
  m_escolhido = false;
  const int resultado = TExecutorModal::FExecuta(this);
  if (resultado == QDialog::Accepted && m_escolhido) {
    endereco = m_escolha;
    return true;
  }
  endereco = REndereco{};
  return false;
}

REndereco PBuscaEndereco(QWidget* pai)
{
  REndereco endereco;
  const auto dialogo = std::make_unique<TFFiltroCep>(pai);
  dialogo->Executa(endereco);
  return endereco;
}
