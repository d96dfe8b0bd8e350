// "Seleção de Clientes": "&Ok" and the runs of the search and listing
// purposes: the result grid, the tabulated listing, the Excel export and the
// A4 listings.
#include "parties/clientes/selecao/UFFiltroCl.h"
#include "parties/clientes/selecao/UFFiltroClCriterios.h"
#include "parties/clientes/etiquetas/UEtiquetasClientes.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/clientes/selecao/UGradeClientes.h"
#include "parties/clientes/selecao/UPlanilhaClientes.h"
#include "parties/clientes/selecao/URelClientesA4.h"
#include "parties/fornecedores/URelListaFornecedores.h"
#include "parties/listagens/UListagemTabulada.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

namespace {

// The look-up text of a criterion for the listing's criteria lines.
QString fcl_descricao(const QWidget* janela, const char* lista)
{
  // The list is found by its object name, so renaming the widget makes the description vanish
  // without an error. A missing list or one without a choice gives empty text.
  const auto* l = janela->findChild<TComboLookup*>(QString::fromLatin1(lista));
  return l && l->currentIndex() >= 0 ? l->currentText() : QString();
}

} // namespace

// Must be paired with PEncerraExecucao(): Qt stacks override cursors, and one left over would keep
// the wait cursor on the whole application.
void TFFiltroCl::PIniciaExecucao()
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_ocupada = true;
  m_motor->setProperty("Tag", 1);
}

void TFFiltroCl::PEncerraExecucao()
{
  m_ocupada = false;
  m_motor->setProperty("Tag", 0);
  m_progresso->setValue(0);
  QApplication::restoreOverrideCursor();
}

bool TFFiltroCl::FAvancaProgresso(const QString& texto)
{
  m_progresso->setValue(m_progresso->value() + 1);
  m_statusBar->showMessage(texto);
  // Pending events are handled between rows, which is how a request to stop can set m_parar during
  // a run. The result is false once that has happened, and the caller must leave its loop.
  QApplication::processEvents();
  return !m_parar;
}

void TFFiltroCl::BtOkClick()
{
  // The checks run before the busy state is set, so a refusal leaves nothing to undo.
  if (!FValidaSelecao()) return;
  PIniciaExecucao();
  m_parar = false;
  try {
    switch (m_finalidade) {
    case fiPesquisa: PConsulta(); break;
    case fiListagem: PListagem(); break;
    default: {
      // Other purposes are looked up among the registered runs; one without an entry does nothing.
      if (auto it = FExecucoesFiltroCl().constFind(m_finalidade); it != FExecucoesFiltroCl().constEnd()) (*it)(*this);
    }
    }
  } catch (const EErro& e) {
    // The error is shown and goes no further, so the closing step below also runs after a failed
    // query and the window becomes usable again.
    TMessageUtil::FErro(e.mensagem());
  }
  PEncerraExecucao();
}

void TFFiltroCl::PMontaSelecao()
{
  TCriteriosSelCliente c = criterios();
  // The configured columns read the contacts' aliases, and a department
  // needs their join: the grid's purposes take the base with contacts then.
  if (m_finalidade == fiListagem || m_finalidade == fiPesquisa)
    c.ComContatos = !c.Departamento.trimmed().isEmpty() || FListagemTemContatos(conexao());
  // A label layout of the contacts keeps to the department's contacts.
  if (m_finalidade == fiEtiquetas) c.JuntaContatos = FEtiquetaUsaContatos(conexao(), m_codEtiq->text());
  // When only the grid walks the rows, only the columns it shows are read,
  // once, forward-only, counted beforehand for the progress.
  const bool soGrade = m_soGrade;
  // This reads m_colunasConfiguradas, which PCarregaGrade() resets, so the selection has to be
  // built before the grid is loaded.
  if (soGrade) c.ColunasCliente = FColunasClienteGrade(conexao(), m_colunasConfiguradas);
  // The flag holds for one run: the caller sets it just before this method, and clearing it here
  // keeps the next run from inheriting it.
  m_soGrade = false;
  const TComandoSelCliente comando = FMontaSelecaoCliente(c);
  // The bounds held in the criteria after the statement was built go back to the edits.
  // FValidaCliente() lets 00000000 and 99999999 through for this reason.
  if (c.Ordem == TCriteriosSelCliente::Numerica) {
    m_valorIni->setText(c.ValorInicial);
    m_valorFim->setText(c.ValorFinal);
  }
  m_query->Close();
  m_registros = FAbreSelecaoCliente(*m_query, comando, soGrade);
  // The maximum is at least 1, because a QProgressBar with both limits at 0 shows a moving busy
  // bar instead of a position.
  m_progresso->setMaximum(qMax(1, m_registros));
  m_progresso->setValue(0);
  m_registrosImp->setText(QString::number(m_registros));
}

bool TFFiltroCl::PCarregaGrade()
{
  TGradeClientes grade(conexao(), m_gridVendas, m_gridTot, m_gridAux);
  // Without columns the grid is not started, and the choice of configured columns is dropped so
  // that the next run begins with the default ones.
  if (!grade.FMontaColunas(m_colunasConfiguradas)) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem campos definidos para esta consulta."));
    m_colunasConfiguradas = false;
    return false;
  }
  grade.PReservaLinhas(m_registros);
  grade.PCarregaDatasVenda();
  for (m_query->First(); !m_query->Eof(); m_query->Next()) {
    // Leaving the loop early still goes on to PFinaliza(), which drops the spare rows and turns
    // painting on again.
    if (!FAvancaProgresso(QStringLiteral("Carregando dados"))) break;
    grade.PAdicionaLinha(*m_query);
  }
  m_statusBar->clearMessage();
  grade.PFinaliza();
  if (m_parar) {
    // Given up (Esc): nothing of the run stays in the grids.
    for (QTableWidget* g : {m_gridVendas, m_gridTot}) {
      g->clearContents();
      g->setRowCount(0);
    }
  }
  for (const QString& aviso : grade.avisos()) TMessageUtil::FAlerta(aviso);
  if (!m_parar) {
    // The sale dates are written after a complete run and not after one given up. A failure comes
    // back as text and is shown, while the grid stays filled.
    const QString falha = grade.FGravaDatasVenda(m_clienteAV);
    if (!falha.isEmpty()) TMessageUtil::FAlerta(falha);
  }
  m_colunasConfiguradas = false;
  m_progresso->setValue(0);
  return true;
}

void TFFiltroCl::PMostraGrade()
{
  m_grpGrupos->hide();
  m_grpCriterios->hide();
  m_grpOrdem->hide();
  m_btOk->setEnabled(false);
  m_abas->setCurrentWidget(m_abaCliente);
  m_gridVendas->show();
  m_gridVendas->setFocus();
}

void TFFiltroCl::PConsulta()
{
  m_soGrade = true;
  PMontaSelecao();
  // PCarregaGrade() also gives true for a run that was given up, so m_parar is tested separately
  // before the criteria are hidden.
  if (PCarregaGrade() && !m_parar) PMostraGrade();
}

void TFFiltroCl::PListagem()
{
  m_parar = false;
  // The Excel file and the tabulated listing are made from the grids, so one pass over the query
  // is enough. The A4 reports are given m_query again after the grid is filled and need rows that
  // can be read twice.
  m_soGrade = m_excel->isChecked() || RelatorioEscolhido() == reTabulado;
  PMontaSelecao();
  if (m_registros == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não foram encontrados dados para este relatório."));
    PLimpaSelecao();
    return;
  }
  PCarregaGrade();
  if (!m_parar) {
    const TRelatorio r = RelatorioEscolhido();
    // The Excel box comes before the chosen report: when it is ticked, none of the reports is
    // printed.
    if (m_excel->isChecked()) {
      // The time in the name keeps runs apart: one at 14:30:00 on 5 March 2024 gives
      // ListagemClientes_20240305143000.xlsx. The file is opened just when the export succeeded.
      const QString caminho = QDir::temp().filePath(
        QStringLiteral("ListagemClientes_%1.xlsx").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"))));
      if (PExportaExcel(caminho)) QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    } else if (r == reTotal) {
      PRelatorioTotal();
    } else if (r == reTabulado) {
      PImprimeTabulado();
    } else if (r == reParcial) {
      PRelatorioParcial();
    }
  }
  PLimpaSelecao();
  m_parar = false;
}

// ------------------------------------------------------------------ tabulated

QStringList TFFiltroCl::FTextoTabulado() const
{
  QStringList r = FTextoTabuladoGrade(m_gridVendas, m_gridTot, m_gridAux);
  // The criteria under the column header.
  QStringList criterios;
  const QString pessoa = m_pessoa->text().trimmed();
  if (!pessoa.isEmpty())
    criterios << QStringLiteral("Tipo de Pessoa.....: ") + (pessoa == u"J" ? QStringLiteral("Jurídica") : QStringLiteral("Física"));
  // A criterion is listed when its field is shown and filled, as code and description, such as
  // "007 Centro". The dots bring the labels to one width, so the values line up.
  const auto linha = [&](const QString& rotulo, const QLineEdit* e, const char* lista) {
    if (e->isVisibleTo(this) && !e->text().trimmed().isEmpty())
      criterios << rotulo + e->text().trimmed() + QLatin1Char(' ') + fcl_descricao(this, lista);
  };
  // A filled m_praca replaces the state and city lines, matching the path that Enter takes through
  // the fields.
  if (!m_praca->text().trimmed().isEmpty()) {
    linha(QStringLiteral("Praca Trabalho.....: "), m_praca, "CbPraca");
  } else {
    if (!m_estado->text().trimmed().isEmpty()) criterios << QStringLiteral("Estado.............: ") + m_estado->text().trimmed();
    linha(QStringLiteral("Cidade.............: "), m_cidade, "CbCidade");
  }
  linha(QStringLiteral("Status.............: "), m_codStatus, "CbStatus");
  linha(QStringLiteral("Segmento...........: "), m_segmento, "CbSegmento");
  linha(QStringLiteral("Vendedor...........: "), m_vendedor, "CbVendedor");
  linha(QStringLiteral("Tranportadora......: "), m_transp, "CbTransp");
  linha(QStringLiteral("Responsável........: "), m_responsavel, "CbResponsavel");
  for (int i = 0; i < criterios.size(); ++i) r.insert(1 + i, criterios[i]);
  return r;
}

void TFFiltroCl::PImprimeTabulado()
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FFiltroCl"));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") {
    show();
    return;
  }
  // "I" goes to the printer without a preview; the remaining answers open one.
  m_motor->SetPreview(OpcaoImpressao != u"I");
  const QStringList linhas = FTextoTabulado();
  for (int c = 0; c < m_gridAux->rowCount(); ++c) m_statusBar->showMessage(QStringLiteral("Montando relatório"));
  THeaderData& h = m_motor->HeaderData;
  h.Title1 = QStringLiteral("LISTAGEM DE CLIENTES");
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  QString cabecalho;
  {
    QList<TColunaTabulada> colunas;
    for (int l = 0; l < m_gridAux->rowCount(); ++l) {
      TColunaTabulada c;
      // The header is rebuilt from the detail grid: cell 9 of a row holds the description of a
      // column and cell 10 its width.
      c.Descricao = m_gridAux->item(l, 9) ? m_gridAux->item(l, 9)->text() : QString();
      c.Tamanho = m_gridAux->item(l, 10) ? m_gridAux->item(l, 10)->text().toInt() : 0;
      colunas << c;
    }
    FInicioColunasTabulada(colunas, &cabecalho);
  }
  h.ColHeader1 = cabecalho + QStringLiteral(",000");
  // The page is as wide as the header without the suffix added on the line above.
  m_motor->PageWidth = int(cabecalho.size());
  m_statusBar->clearMessage();
  if (!FConfiguraImpressao(m_motor, QStringLiteral("FFiltroCl"))) return;
  for (int i = 1; i < linhas.size(); ++i) m_motor->PrintText({}, linhas[i], 0, true);
  m_motor->NewPage();
  m_motor->EndDoc();
}

// ------------------------------------------------------------------ Excel

bool TFFiltroCl::PExportaExcel(const QString& caminho)
{
  m_statusBar->showMessage(QStringLiteral("Exportando para o excel, aguarde."));
  // The message has to be painted before the export, which blocks the window while it writes.
  QApplication::processEvents();
  bool ok = true;
  try {
    PGravaPlanilhaClientes(m_gridVendas, m_gridAux, caminho);
  } catch (const EErro& e) {
    // The failure is reported here and returned as false, so that the caller does not open a file
    // that may be incomplete.
    ok = false;
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível exportar a listagem para o Excel:\n") + e.mensagem());
  }
  m_statusBar->clearMessage();
  m_progresso->setValue(0);
  return ok;
}

// ------------------------------------------------------------------ A4

void TFFiltroCl::PRelatorioTotal()
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FFiltroCl"));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") return;
  // The pages are built from the query and not from the grid, so m_query must still be open when
  // this runs. "V" is passed on as the flag for viewing.
  const auto paginas = FPaginasClientesTotal(conexao(), *m_query, NomeFilialAtual, TituloSistema,
                                             QDateTime::currentDateTime());
  TRelListaFornecedores::PImprime(paginas, OpcaoImpressao == u"V", this);
}

void TFFiltroCl::PRelatorioParcial()
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FFiltroCl"));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") return;
  // The query is read here once more, after the grid has walked it, on the same terms as in
  // PRelatorioTotal().
  const auto paginas = FPaginasClientesParcial(conexao(), *m_query, NomeFilialAtual, QDateTime::currentDateTime());
  TRelListaFornecedores::PImprime(paginas, OpcaoImpressao == u"V", this);
}
