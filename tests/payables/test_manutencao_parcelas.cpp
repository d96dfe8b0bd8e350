// Bulk maintenance of a supplier's open instalments through their windows:
// deleting the marked payables with every movement of each, and writing one
// new value into the marked payables and their entry movements only. Each
// run is one transaction: a payable changed by another attachment after the
// list was read refuses the run and nothing is written; each statement failed
// in turn leaves the database as before; neither window asks a right beyond
// the menu's key.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexaoBanco.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UNumEdit.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UFAltVlrCm.h"
#include "payables/entry/UFExAutParc.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/entry/UManutencaoParcelas.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

const QStringList kExTabelas = {"DOCUPAG", "MOVIPAG", "MOVLOG"};

// Another attachment pays part of the payable from the cash book.
void exLiquidaParte(TConexaoBanco* cn, const QString& codDocto, double valor)
{
  TLiquidacaoIndividual l;
  l.CodEmpresa = "01";
  l.CodFornec = "000007";
  l.TipoDocto = "DP";
  l.CodDocto = codDocto;
  l.SituacaoVista = "1";
  l.ValorPagoVisto = 0;
  l.CodOper = "011";
  l.DtPagamento = QDate(2024, 3, 8);
  l.ValorPago = valor;
  l.CodFormaPgto = "02";
  l.ContaCxa = "0000011";
  TLiquidacaoIndividualBO(cn).FLiquidar(l);
}

} // namespace

class ExManutencao : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN) "
           "VALUES ('N', 'N', 'S', 'N', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', "
           "'11222333000181')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000008', 'OUTRO FORNECEDOR LTDA', '')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('011', '6', '1', '2', '1', 'N', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnManutencao"));
  }
  void TearDown() override
  {
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  // Payables of supplier 000007: NF100 (100,00, due 20/03), NF200 (200,00
  // less 20,00 of discount, issued 02/03, due 10/03, with an extension movement "6" of its due date only),
  // AB300 (300,00, issued 05/03, due 25/03); NF400 partly paid ("3").
  void exPreparaCarteira()
  {
    TGravaDocumentoPagarBO bo(cn());
    bo.FIncluir(pgDocumentoManual("NF100", "DP", 100));
    TDocumentoEntradaPagar d2 = pgDocumentoManual("NF200", "DP", 200, 20);
    d2.DtEmissao = QDate(2024, 3, 2);
    d2.DtVencimento = QDate(2024, 3, 10);
    bo.FIncluir(d2);
    TDocumentoEntradaPagar d3 = pgDocumentoManual("AB300", "DP", 300);
    d3.DtEmissao = QDate(2024, 3, 5);
    d3.DtVencimento = QDate(2024, 3, 25);
    bo.FIncluir(d3);
    bo.FIncluir(pgDocumentoManual("NF400", "DP", 400));
    exLiquidaParte(cn(), "NF400", 50);
    executar("INSERT INTO MOVIPAG (NUMORD, CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, TIPOMOV, VALORMOV, DT_MOVIMENTO, "
             "DT_VENCIMENTO, ESTORNADO) VALUES ('000000009999', '01', 'DP', 'NF200', '000007', '6', 0, '2024-03-09', "
             "'2024-04-10', 'N')");
    executar("DELETE FROM MOVLOG");
  }

  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  QTableWidget* grade() const { return janela->findChild<QTableWidget*>("GridVencFor"); }
  QStringList coluna(int c) const
  {
    QStringList r;
    for (int i = 0; i < grade()->rowCount(); ++i) r << (grade()->item(i, c) ? grade()->item(i, c)->text() : QString());
    return r;
  }
  double numero(const char* nome) const { return janela->findChild<TNumEdit*>(nome)->Value(); }
  void seleciona(const QString& fornecedor)
  {
    ed("CodFornecedor")->setText(fornecedor);
    teste::clica(bt("BtSelecao"));
  }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// ------------------------------------------------------------ bulk deletion

class ExExclusao : public ExManutencao {
protected:
  TFExAutParc* abreJanela() { return abre<TFExAutParc>([] { return new TFExAutParc(); }); }
};

TEST_F(ExExclusao, ListaAbertasMarcadasEExcluiAsMarcadasComTodosOsMovimentos)
{
  exPreparaCarteira();
  abreJanela();
  seleciona("7");
  EXPECT_EQ("000007", ed("CodFornecedor")->text());
  EXPECT_EQ((QStringList{"NF200", "NF100", "AB300"}), coluna(1)); // by due date; NF400 ("3") not listed
  EXPECT_EQ((QStringList{"*", "*", "*"}), coluna(0));
  EXPECT_EQ((QStringList{"180,00", "100,00", "300,00"}), coluna(4));
  EXPECT_EQ(3, numero("QtParcelas"));
  EXPECT_DOUBLE_EQ(580, numero("VrParcelas"));
  EXPECT_FALSE(ed("CodFornecedor")->isEnabled());

  grade()->setCurrentCell(2, 1);
  tecla(Qt::Key_Return); // Enter in the grid toggles AB300
  EXPECT_EQ((QStringList{"*", "*", ""}), coluna(0));
  EXPECT_EQ(2, numero("QtParcelas"));
  EXPECT_DOUBLE_EQ(280, numero("VrParcelas"));

  mensagens->responder(true);
  teste::clica(bt("BtExclui"));
  EXPECT_EQ("As parcelas foram excluídas com sucesso!", ultimaMensagem());
  EXPECT_EQ((QStringList{"AB300|1", "NF400|3"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUPAG ORDER BY CODDOCTO"));
  // NF200's extension went with it; NF400 keeps its entry and liquidation.
  EXPECT_EQ((QStringList{"AB300|1", "NF400|1", "NF400|5"}),
            linhas("SELECT CODDOCTO, TIPOMOV FROM MOVIPAG ORDER BY CODDOCTO, TIPOMOV"));
  EXPECT_EQ((QStringList{"DOCUPAG|01/000007/DP/NF100|Exclusão", "DOCUPAG|01/000007/DP/NF200|Exclusão"}),
            linhas("SELECT NOMETAB, CHAVE, ACAO FROM MOVLOG ORDER BY CHAVE"));
  EXPECT_TRUE(ed("CodFornecedor")->isEnabled());
  EXPECT_TRUE(ed("CodFornecedor")->text().isEmpty());
}

// Audit rows only when PARACAD.USARLOG is "S".
TEST_F(ExExclusao, AuditoriaSegueUsarLog)
{
  for (const auto& [usarLog, esperado] : {std::pair{"S", 3}, std::pair{"N", 0}, std::pair{"", 0}}) {
    SCOPED_TRACE(usarLog);
    executar("DELETE FROM DOCUPAG");
    executar("DELETE FROM MOVIPAG");
    executar("DELETE FROM MOVLOG");
    TGravaDocumentoPagarBO bo(cn());
    for (const char* d : {"NF1", "NF2", "NF3"}) bo.FIncluir(pgDocumentoManual(d));
    executar("DELETE FROM MOVLOG");
    executar(QStringLiteral("UPDATE PARACAD SET USARLOG = '%1'").arg(QString::fromLatin1(usarLog)));
    EXPECT_EQ(3, TManutencaoParcelasBO::FExcluir(cn(), TManutencaoParcelasBO::FListaExclusao(cn(), "01", "000007")));
    EXPECT_EQ(esperado, contagem("SELECT COUNT(*) FROM MOVLOG"));
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIPAG"));
  }
}

// A payable paid in part by another attachment after the list was read:
// the run is refused with the reason and nothing is deleted.
TEST_F(ExExclusao, DocumentoLiquidadoDepoisDaSelecaoRecusaTudo)
{
  exPreparaCarteira();
  abreJanela();
  seleciona("000007");
  std::unique_ptr<TConexaoBanco> outro(pgNovaConexao(caminhoBanco(), "CnOutroUsuario"));
  exLiquidaParte(outro.get(), "NF100", 30);
  const QStringList antes = linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV FROM MOVIPAG ORDER BY 1, 2, 3");
  mensagens->responder(true);
  teste::clica(bt("BtExclui"));
  EXPECT_EQ("Ocorreu erro na exclusão das parcelas:\r\nMotivo: O documento NF100 (tipo DP, fornecedor 000007, filial 01) "
            "foi alterado ou liquidado por outro usuário depois da seleção. Selecione as parcelas novamente.",
            ultimaMensagem());
  EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM DOCUPAG"));
  EXPECT_EQ(antes, linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV FROM MOVIPAG ORDER BY 1, 2, 3"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVLOG WHERE ACAO = 'Exclusão'"));
  EXPECT_FALSE(ed("CodFornecedor")->isEnabled()); // the list stays on screen
}

// Runs that write nothing: no row marked (reported as done), a No.
TEST_F(ExExclusao, RecusasNaoGravamNada)
{
  exPreparaCarteira();
  struct TCaso {
    const char* nome;
    bool desmarca;
    bool resposta;
    QString mensagem;
  };
  const TCaso casos[] = {
    {"nenhuma marcada", true, true, "As parcelas foram excluídas com sucesso!"},
    {"resposta nao", false, false, "Confirma a exclusão de parcelas deste fornecedor?"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    abreJanela();
    seleciona("000007");
    if (c.desmarca) teste::clica(bt("BtDesmarcar"));
    mensagens->responder(c.resposta);
    teste::clica(bt("BtExclui"));
    EXPECT_EQ(c.mensagem, ultimaMensagem());
    EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM DOCUPAG"));
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVLOG"));
    EXPECT_TRUE(ed("CodFornecedor")->isEnabled());
    delete janela.data();
  }
}

TEST_F(ExExclusao, FornecedorSemParcelasOuDesconhecido)
{
  exPreparaCarteira();
  abreJanela();
  seleciona("000008");
  EXPECT_EQ("Não existem parcelas a excluir para este fornecedor!", ultimaMensagem());
  EXPECT_TRUE(ed("CodFornecedor")->isEnabled());
  seleciona("999");
  EXPECT_EQ("Fornecedor não cadastrado!", ultimaMensagem());
  EXPECT_TRUE(ed("CodFornecedor")->text().isEmpty());
  // Only partly paid payables: nothing to delete.
  executar("DELETE FROM DOCUPAG WHERE SITUACAO <> '3'");
  executar("DELETE FROM MOVIPAG WHERE CODDOCTO <> 'NF400'");
  seleciona("000007");
  EXPECT_EQ("Não existem parcelas a excluir para este fornecedor!", ultimaMensagem());
}

TEST_F(ExExclusao, CadaComandoFalhadoDeixaOBancoComoAntes)
{
  exPreparaCarteira();
  teste::verificaFalhaEmCadaComando(conexao(), kExTabelas, [&] {
    TManutencaoParcelasBO::FExcluir(cn(), TManutencaoParcelasBO::FListaExclusao(cn(), "01", "000007"));
  });
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(QStringList{"NF400"}, linhas("SELECT CODDOCTO FROM DOCUPAG"));
}

// ------------------------------------------------------------ re-valuation

class AvAlteracao : public ExManutencao {
protected:
  TFAltVlrCm* abreJanela() { return abre<TFAltVlrCm>([] { return new TFAltVlrCm(); }); }
  void novoValor(double v) { janela->findChild<TNumEdit*>("NovoValor")->setValue(v); }
};

TEST_F(AvAlteracao, GravaONovoValorNoDocumentoESoNoLancamentoDeEntrada)
{
  exPreparaCarteira();
  abreJanela();
  seleciona("000007");
  EXPECT_EQ((QStringList{"NF100", "NF200", "AB300"}), coluna(1)); // by issue date; NF400 ("3") not listed
  EXPECT_EQ("01/01/1950", ed("DtEmiIni")->text());
  EXPECT_EQ("31/12/2999", ed("DtEmiFim")->text());
  novoValor(100);
  janela->findChild<TNumEdit*>("NovoValor")->setFocus();
  tecla(Qt::Key_Return);
  EXPECT_EQ((QStringList{"100,00", "100,00", "100,00"}), coluna(6));
  EXPECT_DOUBLE_EQ(300, numero("NovoTotal"));
  EXPECT_DOUBLE_EQ(580, numero("VrParcelas"));
  grade()->setCurrentCell(2, 1);
  grade()->setFocus();
  tecla(Qt::Key_Return); // AB300 unmarked
  EXPECT_EQ((QStringList{"100,00", "100,00", "0,00"}), coluna(6));
  EXPECT_DOUBLE_EQ(200, numero("NovoTotal"));

  mensagens->responder(true);
  teste::clica(bt("BtGravar"));
  EXPECT_EQ("As parcelas foram alteradas com sucesso!", ultimaMensagem());
  EXPECT_EQ((QStringList{"AB300|300.00|0.00", "NF100|100.00|0.00", "NF200|100.00|20.00", "NF400|400.00|0.00"}),
            linhas("SELECT CODDOCTO, VALORDOCTO, VALORDESC FROM DOCUPAG ORDER BY CODDOCTO"));
  // The extension movement "6" keeps its value; only entries were written.
  EXPECT_EQ((QStringList{"AB300|1|300.00", "NF100|1|100.00", "NF200|1|100.00", "NF200|6|0.00", "NF400|1|400.00",
                         "NF400|5|50.00"}),
            linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV FROM MOVIPAG ORDER BY CODDOCTO, TIPOMOV"));
  EXPECT_TRUE(ed("CodFornecedor")->isEnabled());
}

TEST_F(AvAlteracao, FiltrosDePeriodoInicioDoDocumentoEOrdem)
{
  exPreparaCarteira();
  struct TCaso {
    const char* ini;
    const char* fim;
    const char* inicio;
    bool porVencimento;
    QStringList esperado;
  };
  const TCaso casos[] = {
    {"", "", "", false, {"NF100", "NF200", "AB300"}},
    {"", "", "", true, {"NF200", "NF100", "AB300"}},
    {"", "", "ab", false, {"AB300"}},
    {"", "", "NF1", false, {"NF100"}},
    {"02/03/2024", "", "", false, {"NF200", "AB300"}},
    {"", "01/03/2024", "", false, {"NF100"}},
    {"", "29/02/2024", "", false, {}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.ini) + "|" + c.fim + "|" + c.inicio);
    abreJanela();
    ed("DtEmiIni")->setText(c.ini);
    ed("DtEmiFim")->setText(c.fim);
    ed("InicioDoc")->setText(c.inicio);
    janela->findChild<QRadioButton*>(c.porVencimento ? "RgOrdemVencimento" : "RgOrdemEmissao")->setChecked(true);
    seleciona("000007");
    if (c.esperado.isEmpty()) {
      EXPECT_EQ("Não existem parcelas deste fornecedor no período selecionado!", ultimaMensagem());
    } else {
      EXPECT_EQ(c.esperado, coluna(1));
    }
    delete janela.data();
  }
}

// Runs that write nothing: a value below 1, a No, no row marked (reported
// as done).
TEST_F(AvAlteracao, RecusasNaoGravamNada)
{
  exPreparaCarteira();
  const QStringList antesDocu = linhas("SELECT CODDOCTO, VALORDOCTO FROM DOCUPAG ORDER BY 1");
  struct TCaso {
    const char* nome;
    QString nivel;
    double valor;
    bool resposta;
    QString mensagem;
  };
  const TCaso casos[] = {
    {"menor que um", "3", 0.5, true, "Alteração inválida. Novo valor não pode ser zero."},
    {"zero", "3", 0, true, "Alteração inválida. Novo valor não pode ser zero."},
    {"resposta nao", "3", 50, false, "Confirma a alteração dos valores para as parcelas selecionadas?"},
    {"nenhuma marcada", "3", 50, true, "As parcelas foram alteradas com sucesso!"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    abreJanela();
    nivel = c.nivel;
    seleciona("000007");
    if (QString(c.nome) == "nenhuma marcada") bt("BtDesmarcar")->click();
    novoValor(c.valor);
    if (c.valor >= 1) mensagens->responder(c.resposta);
    teste::clica(bt("BtGravar"));
    EXPECT_EQ(c.mensagem, ultimaMensagem());
    EXPECT_EQ(antesDocu, linhas("SELECT CODDOCTO, VALORDOCTO FROM DOCUPAG ORDER BY 1"));
    delete janela.data();
  }
}

// The window asks no right of its own when the values are written: the
// menu's key is the only one.
TEST_F(AvAlteracao, GravarValoresNaoPedeDireitoProprio)
{
  exPreparaCarteira();
  for (const char* n : {"0", "1", "2"}) {
    SCOPED_TRACE(n);
    executar("UPDATE DOCUPAG SET VALORDOCTO = 100 WHERE CODDOCTO = 'NF100'");
    abreJanela();
    nivel = n;
    niveisPedidos.clear();
    seleciona("000007");
    novoValor(70);
    mensagens->responder(true);
    teste::clica(bt("BtGravar"));
    EXPECT_EQ("As parcelas foram alteradas com sucesso!", ultimaMensagem());
    EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO = 'NF100' AND VALORDOCTO = 70"));
    EXPECT_FALSE(niveisPedidos.contains("FltVlrCm"));
    delete janela.data();
  }
}

// The supplier is checked when its field is left with Enter or Tab (not
// when Sair or a clicked control takes the focus): a known one leads on to
// the issue period; an unknown one stays in its field, emptied; with no
// supplier chosen in the search, Enter leads to Select and Tab to the period.
TEST_F(AvAlteracao, FornecedorVerificadoAoSairDoCampo)
{
  exPreparaCarteira();
  struct TCaso {
    const char* nome;
    const char* codigo;
    int tecla;
    const char* codigoDepois;
    const char* nome_;
    const char* foco;
    const char* mensagem;
  };
  const TCaso casos[] = {
    {"enter conhecido", "7", Qt::Key_Return, "000007", "ACME COMERCIO DE MATERIAIS LTDA", "DtEmiIni", ""},
    {"tab conhecido", "8", Qt::Key_Tab, "000008", "OUTRO FORNECEDOR LTDA", "DtEmiIni", ""},
    {"enter desconhecido", "999", Qt::Key_Return, "", "", "CodFornecedor", "Fornecedor não cadastrado!"},
    {"tab desconhecido", "999", Qt::Key_Tab, "", "", "CodFornecedor", "Fornecedor não cadastrado!"},
    {"enter vazio", "", Qt::Key_Return, "", "", "BtSelecao", ""},
    {"tab vazio", "", Qt::Key_Tab, "", "", "DtEmiIni", ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    abreJanela();
    novasMensagens();
    saiCom(ed("CodFornecedor"), c.codigo, c.tecla);
    processa();
    EXPECT_EQ(QString(c.codigoDepois), ed("CodFornecedor")->text());
    EXPECT_EQ(QString::fromUtf8(c.nome_), ed("MostraFornecedor")->text());
    EXPECT_EQ(janela->findChild<QWidget*>(c.foco), janela->focusWidget())
      << (janela->focusWidget() ? janela->focusWidget()->objectName().toStdString() : std::string("-"));
    EXPECT_EQ(*c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList(), novasMensagens());
    delete janela.data();
    // The closed search window goes as the main loop would take it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Select clicked with the mouse: the check is Select's own, once.
  abreJanela();
  ed("CodFornecedor")->setFocus();
  processa();
  ed("CodFornecedor")->setText("999");
  novasMensagens();
  teste::clica(bt("BtSelecao"));
  processa();
  EXPECT_EQ(QStringList{"Fornecedor não cadastrado!"}, novasMensagens());
}

TEST_F(AvAlteracao, DocumentoLiquidadoDepoisDaSelecaoRecusaTudo)
{
  exPreparaCarteira();
  abreJanela();
  seleciona("000007");
  novoValor(90);
  std::unique_ptr<TConexaoBanco> outro(pgNovaConexao(caminhoBanco(), "CnOutroUsuario"));
  exLiquidaParte(outro.get(), "AB300", 30);
  const QStringList antes = linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV FROM MOVIPAG ORDER BY 1, 2, 3");
  const QStringList antesDocu = linhas("SELECT CODDOCTO, VALORDOCTO, SITUACAO FROM DOCUPAG ORDER BY 1");
  mensagens->responder(true);
  teste::clica(bt("BtGravar"));
  EXPECT_TRUE(ultimaMensagem().startsWith("Ocorreu erro na alteração das parcelas:\r\nMotivo: O documento AB300"))
    << ultimaMensagem().toStdString();
  EXPECT_EQ(antes, linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV FROM MOVIPAG ORDER BY 1, 2, 3"));
  EXPECT_EQ(antesDocu, linhas("SELECT CODDOCTO, VALORDOCTO, SITUACAO FROM DOCUPAG ORDER BY 1"));
}

TEST_F(AvAlteracao, CadaComandoFalhadoDeixaOBancoComoAntes)
{
  exPreparaCarteira();
  QList<TParcelaManutencao> lista = TManutencaoParcelasBO::FListaExclusao(cn(), "01", "000007");
  teste::verificaFalhaEmCadaComando(conexao(), kExTabelas,
                                    [&] { TManutencaoParcelasBO::FAlterarValores(cn(), lista, 75); });
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM DOCUPAG WHERE VALORDOCTO = 75"));
}

// Both windows, opened by their menu keys, in their two states: choosing a
// supplier (selection fields and Select enabled, the list buttons disabled;
// the deletion's totals hidden, the re-valuation's totals shown with the new
// value disabled) and a listed supplier (the reverse); "Novo Fornecedor"
// goes back. Pressed as a user does.
TEST_F(ExManutencao, EstadosDosBotoesAoEscolherEComOFornecedorListado)
{
  exPreparaCarteira();
  PRegistraJanelasPayables();
  struct TCaso {
    const char* chave;
    const char* acao;
    QStringList camposSelecao; // enabled only while choosing
    QStringList camposLista;   // enabled only with a list
    bool totaisSempre;         // the totals panel shown while choosing too
  };
  const TCaso casos[] = {
    {"FExAutParc", "BtExclui", {"CodFornecedor"}, {}, false},
    {"FltVlrCm", "BtGravar", {"CodFornecedor", "DtEmiIni", "DtEmiFim", "InicioDoc"}, {"NovoValor"}, true},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.chave);
    janela = TCatalogoJanelas::criar(c.chave, nullptr);
    ASSERT_NE(nullptr, janela.data());
    janela->show();
    auto estado = [&](bool listado) {
      for (const QString& campo : c.camposSelecao) EXPECT_EQ(!listado, ed(campo.toLatin1().constData())->isEnabled()) << campo.toStdString();
      EXPECT_EQ(!listado, bt("BtSelecao")->isEnabled());
      for (const QString& campo : c.camposLista)
        EXPECT_EQ(listado, janela->findChild<QWidget*>(campo)->isEnabled()) << campo.toStdString();
      for (const char* b : {"BtMarcar", "BtDesmarcar", c.acao}) EXPECT_EQ(listado, bt(b)->isEnabled()) << b;
      EXPECT_EQ(listado || c.totaisSempre, janela->findChild<QWidget*>("PainelTotais")->isVisible());
      if (c.totaisSempre) EXPECT_TRUE(bt(c.acao)->isVisible());
      EXPECT_TRUE(bt("BtLimpar")->isEnabled());
      EXPECT_TRUE(bt("BtSair")->isEnabled());
    };
    estado(false);
    saiCom(ed("CodFornecedor"), "7");
    teste::clica(bt("BtSelecao"));
    estado(true);
    teste::clica(bt("BtLimpar"));
    estado(false);
    EXPECT_TRUE(ed("CodFornecedor")->text().isEmpty());
    delete janela.data();
  }
}

// Both windows open by their menu keys.
TEST_F(ExManutencao, JanelasAbertasPelasChavesDoMenu)
{
  PRegistraJanelasPayables();
  for (const auto& [chave, titulo] : {std::pair{"FExAutParc", "Exclusão Automática de Parcelas"},
                                      std::pair{"FltVlrCm", "Alteração de Valores de Parcela"}}) {
    ASSERT_TRUE(TCatalogoJanelas::existe(chave));
    QWidget* j = TCatalogoJanelas::criar(chave, nullptr);
    ASSERT_NE(nullptr, j);
    EXPECT_EQ(QString::fromUtf8(titulo), j->windowTitle());
    EXPECT_EQ(j, TCatalogoJanelas::criar(chave, nullptr));
    delete j;
  }
}

// The checker's rule of deletions: a movement left without its payable.
TEST_F(ExManutencao, InvarianteApontaMovimentoSemDocumento)
{
  TGravaDocumentoPagarBO(cn()).FIncluir(pgDocumentoManual("NF100"));
  executar("DELETE FROM DOCUPAG");
  QStringList regras;
  for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) regras << v.regra;
  EXPECT_EQ(QStringList{"Movimento de documento a pagar sem o seu documento"}, regras);
  executar("DELETE FROM MOVIPAG");
}
