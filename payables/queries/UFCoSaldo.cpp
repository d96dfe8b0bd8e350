/*
 * Specializes the shared summary window for balances per supplier. The constructor hands the base
 * class the grid layout and this window's own refusal texts, then sets the filter's stricter rules
 * before the first clearing. For a query, PAntesDaConsulta completes the first branch and FLinhas
 * delivers the rows.
 */
#include "payables/queries/UFCoSaldo.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QLineEdit>
#include <QTableWidget>

TFCoSaldo* FCoSaldo = nullptr;

namespace {
constexpr int kRsLargurasSaldo[4] = {271, 83, 83, 86};
} // namespace

// Returns a fresh set on each call, so a caller may alter its copy without affecting the others.
TMensagensFiltroPagar FMensagensSaldoRs()
{
  TMensagensFiltroPagar m;
  m.EmpresaNaoCadastrada = QStringLiteral("Empresa não Cadastrada !");
  m.SegundaFilialInferior = QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !");
  m.FornecedorNaoCadastrado = QStringLiteral("Fornecedor não Cadastrado !");
  m.TipoDoctoNaoCadastrado = QStringLiteral("Tipo de Documento não Cadastrado !");
  m.TipoForNaoCadastrado = QStringLiteral("Tipo de Fornecedor não Cadastrado !");
  m.DataInvalida = QStringLiteral("Data Inválida !");
  m.DataInicialMaior = QStringLiteral("A Data Inicial não pode ser maior que a final !");
  m.DataFinalMenor = QStringLiteral("Data Final não pode ser menor que a inicial !");
  m.MoedaEmBranco = QStringLiteral("A moeda não pode ficar em branco !");
  m.MoedaNaoCadastrada = QStringLiteral("Código de Moeda Não Encontrado !");
  return m;
}

TFCoSaldo::TFCoSaldo(QWidget* pai)
  : TFResumoPagar(pai, QStringLiteral("Saldos"), QStringLiteral("Fornecedor"), kRsLargurasSaldo,
                  QStringLiteral("###,###0.00"), FMensagensSaldoRs(), true)
{
  setObjectName(QStringLiteral("FCoSaldo"));
  setWindowTitle(QStringLiteral("Consulta de Saldos de Contas a Pagar"));
  Saldos = m_grade;
  // The filter options are set before NovaConsultaClick, so the window's first state is already
  // prepared under them.
  m_filtro->setEsvaziaSoAFilialChecada(true);
  m_filtro->setDataInvalidaNaChecada(true);
  m_filtro->setMoedaVaziaSempreRecusada(true);
  // The module's supplier types in code order until the list is entered
  // with Enter on an empty code: by description from then on.
  m_filtro->setOrdemTiposFornecedor(TFiltroContasPagar::TOrdemTiposFornecedor::DescricaoAoEntrarFica);
  pgTamanhoInicial(this, 600, 420, Panel2);
  NovaConsultaClick();
  FCoSaldo = this;
}

TFCoSaldo::~TFCoSaldo()
{
  if (FCoSaldo == this) FCoSaldo = nullptr;
}

// Leaves a typed branch alone. With branches 01, 02 and 05 listed, an empty field becomes 01; with
// an empty list it stays empty.
void TFCoSaldo::PAntesDaConsulta()
{
  if (!m_filtro->CodEmpresa1->text().trimmed().isEmpty()) return;
  // The first branch of the window's lookup module (its list holds them by code).
  TComboLookup* filiais = m_filtro->MostraEmpresa1;
  m_filtro->CodEmpresa1->setText(filiais->count() ? filiais->itemData(0).toString() : QString());
}

// The first cell joins code and name, so supplier 00012 named ACME reads "00012 - ACME".
QList<TFResumoPagar::TLinhaGrade> TFCoSaldo::FLinhas(const TFiltroCoAPAna& filtro, const QDate& dataMovimento,
                                                     TTotaisRs& totais)
{
  QList<TLinhaGrade> r;
  for (const TLinhaSaldoRs& l : FLinhasSaldoRs(TConexoesPrograma::get()->DbOrvalis(), filtro, dataMovimento, &totais))
    r.append({l.CodFornec + QStringLiteral(" - ") + l.Nome, l.Vencidos, l.AVencer});
  return r;
}

// Looks only at the result, so Esc on a filter that is filled but not yet queried closes the
// window.
bool TFCoSaldo::FTeclaEsc()
{
  if (resultadoVisivel()) NovaConsultaClick();
  else close();
  return true;
}
