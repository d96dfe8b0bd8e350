/*
 * Runs a modal search over MUNICIPIOS. The three text filters go to TMunicipios::PPesquisa, which
 * opens m_consulta, and the result is loaded into m_dados, the in-memory rows that the grid shows.
 * Pesquisar is the caller's way in: it fills two filters, runs the same search as the button and
 * waits in the modal executor until Ok, a double click, Sair or Esc ends the dialog. The chosen
 * code is read from m_dados after that, so the rows have to stay loaded until then.
 */
#include "registers/lugares/UFPesqMunicipio.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "registers/lugares/UEdicaoMaiuscula.h"
#include "registers/lugares/UMunicipios.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Qt also applies the maximum length to text set by code, so a name over 30 characters handed to
// Pesquisar is cut to its first 30, the length at which the import cuts names too.
QLineEdit* pqm_filtro(QWidget* pai, const char* nome, int largura)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(largura);
  PEdicaoMaiuscula(e);
  return e;
}

} // namespace

TFPesqMunicipio::TFPesqMunicipio(QWidget* pai)
  : TFrmBasico(pai), m_consulta(std::make_unique<TConsulta>(TConexoesPrograma::get()->DbOrvalis())),
    m_dados(new TDadosMemoria(this))
{
  // Created and freed by the caller for one search.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(QStringLiteral("FPesqMunicipio"));
  setWindowTitle(QStringLiteral("Pesquisa de Municípios"));
  auto* principal = new QVBoxLayout(this);
  auto* filtros = new QFormLayout;
  m_codigo = pqm_filtro(this, "EdtCodMunicipio", 7);
  m_cidade = pqm_filtro(this, "EdtCidade", 30);
  m_estado = pqm_filtro(this, "EdtEstado", 2);
  filtros->addRow(QStringLiteral("Cód. Município"), m_codigo);
  filtros->addRow(QStringLiteral("Cidade"), m_cidade);
  filtros->addRow(QStringLiteral("Estado"), m_estado);
  principal->addLayout(filtros);
  auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
  pesquisar->setObjectName(QStringLiteral("btPesquisar"));
  // Push buttons in a Qt dialog are auto-default; without this, Enter in a filter could press one
  // of them.
  pesquisar->setAutoDefault(false);
  principal->addWidget(pesquisar, 0, Qt::AlignRight);

  m_grade = new TGradeDados(this);
  m_grade->setObjectName(QStringLiteral("GridMunicipio"));
  m_grade->setDados(m_dados);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->adicionaColuna(QStringLiteral("CODMUNICIPIO"), QStringLiteral("Cód. Municipio"), 90);
  m_grade->adicionaColuna(QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 220);
  m_grade->adicionaColuna(QStringLiteral("ESTADO"), QStringLiteral("Estado"), 50);
  principal->addWidget(m_grade, 1);

  auto* botoes = new QHBoxLayout;
  m_ok = new QPushButton(QStringLiteral("&Ok"), this);
  m_ok->setObjectName(QStringLiteral("Ok"));
  m_ok->setAutoDefault(false);
  auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
  sair->setObjectName(QStringLiteral("Sair"));
  sair->setAutoDefault(false);
  botoes->addStretch();
  botoes->addWidget(m_ok);
  botoes->addWidget(sair);
  principal->addLayout(botoes);

  connect(pesquisar, &QPushButton::clicked, this, &TFPesqMunicipio::btPesquisarClick);
  connect(m_ok, &QPushButton::clicked, this, &TFPesqMunicipio::OkClick);
  connect(sair, &QPushButton::clicked, this, &TFPesqMunicipio::SairClick);
  connect(m_grade, &QAbstractItemView::doubleClicked, this, &TFPesqMunicipio::OkClick);
}

TFPesqMunicipio::~TFPesqMunicipio() = default;

void TFPesqMunicipio::btPesquisarClick()
{
  TMunicipios::PPesquisa(*m_consulta, m_codigo->text(), m_cidade->text(), m_estado->text());
  m_dados->fecha();
  m_dados->carrega(*m_consulta);
  // With the first row current, Ok straight after a search returns the first match in name and
  // state order.
  if (m_dados->RecordCount() > 0) m_grade->setRegistroAtual(0);
}

void TFPesqMunicipio::Pesquisar(const QString& cidade, const QString& estado, QString& resultado)
{
  // Only name and state are set here. The code filter keeps what it holds, and two blank arguments
  // with a blank code list every municipality.
  m_cidade->setText(cidade.trimmed());
  m_estado->setText(estado.trimmed());
  try {
    btPesquisarClick();
    const bool escolheu = TExecutorModal::FExecuta(this) == QDialog::Accepted;
    const int linha = m_grade->registroAtual();
    // Ok can also be pressed over an empty grid, so acceptance alone is not enough: the row must
    // exist as well, or `resultado` keeps the caller's value.
    if (escolheu && linha >= 0 && linha < m_dados->RecordCount())
      resultado = m_dados->valor(linha, QStringLiteral("CODMUNICIPIO")).toString().trimmed();
  } catch (...) {
    // The query is a member and outlives this call, so it is closed here as well before the error
    // goes on to the caller.
    m_consulta->Close();
    throw;
  }
  m_consulta->Close();
}

void TFPesqMunicipio::OkClick() { accept(); }

void TFPesqMunicipio::SairClick() { reject(); }

bool TFPesqMunicipio::FTeclaEsc()
{
  if (m_codigo->text().trimmed().isEmpty() && m_cidade->text().trimmed().isEmpty() &&
      m_estado->text().trimmed().isEmpty()) {
    reject();
    return true;
  }
  // Emptying the filters does not search again: the grid keeps the rows of the last search, and Ok
  // still returns its current one.
  m_codigo->clear();
  m_cidade->clear();
  m_estado->clear();
  TMessageUtil::PFoco(m_codigo);
  return true;
}

void TFPesqMunicipio::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // A spontaneous show event comes from the window system, for example when a minimized window is
  // restored; skipping it keeps such events from being reported as a new opening.
  if (!evento->spontaneous()) TThreadDataAnalyticsRest::enviarRotina(windowTitle());
}
