// Customer labels: the text labels of TABETQ file "1" (line placement,
// widths, postal codes, captions, the look-up registry, rows of labels side
// by side), the copies printed, and the labels purpose of "Seleção de
// Clientes" driven offscreen: the label grid, its marks and counter, codes
// typed in, deletion, the text print and the layout labels per contact of a
// department on the page recorder.
#include "UApoioCadastros.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "parties/clientes/etiquetas/UEtiquetasClientes.h"
#include "parties/clientes/etiquetas/UEtiquetasTextoCliente.h"
#include "parties/clientes/selecao/UFFiltroCl.h"
#include "parties/labels/UEtiquetasLayoutCliFor.h"
#include "reporting/labels/UConfigEtiqueta.h"
#include "reporting/labels/UPintorEtiquetas.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

class EtiquetasClientes : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)",
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00010', 'CAMPINAS', 'SP')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, ESTADO, CEP, CODCIDADE, PESSOA_FJ, DT_NASCIMENTO) VALUES "
           "('00000001', 'ANA', 'SP', '13045210', '00010', 'F', '1980-03-10')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, ESTADO, PESSOA_FJ, DT_NASCIMENTO) VALUES "
           "('00000002', 'BARBOSA E FILHOS', 'SP', 'J', '1975-08-20')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, PESSOA_FJ) VALUES ('00000003', 'C3', 'F')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, PESSOA_FJ) VALUES ('00000004', 'C4', 'F')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, PESSOA_FJ) VALUES ('00000005', 'C5', 'F')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, PESSOA_FJ) VALUES ('00000006', 'C6', 'F')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, PESSOA_FJ) VALUES ('00000007', 'C7', 'F')",
           // Settings, an unprinted row and a row of the suppliers' file.
           "INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, TAMANHO, FIXO) VALUES ('1', 100, 0, 'Qtde Etiquetas', 3, 'S')",
           "INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, TAMANHO, FIXO) VALUES ('1', 101, 0, 'Tamanho Etiqueta', 20, 'S')",
           "INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, TAMANHO, FIXO) VALUES ('1', 102, 0, 'Altura Etiqueta', 5, 'S')",
           "INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, LINHA, COLUNA, CAMPO, SELECIONADO_IMPRESSO) "
           "VALUES ('1', 50, 0, 'FAX', 1, 0, 'FAX', 'N')",
           "INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, LINHA, COLUNA, CAMPO, SELECIONADO_IMPRESSO) "
           "VALUES ('2', 1, 0, 'NOME', 1, 0, 'NOME', 'S')",
         })
      executar(sql);
    PRegistraEtiquetasClientes();
    TPintorEtiquetas::setObservador([this](const TPintorEtiquetas& p) { colocacoes << p.colocacoes(); });
    TExecutorModal::setExecutor([this](QDialog* d) {
      dialogos << d->objectName();
      if (!opcao.isEmpty()) OpcaoImpressao = opcao;
      return int(QDialog::Rejected);
    });
  }
  void TearDown() override
  {
    TPintorEtiquetas::setObservador({});
    TFFiltroCl::setExecucao(TFFiltroCl::fiEtiquetas, {});
    TFFiltroCl::setConfiguracaoPersonalizada({});
    TesteCadastro::TearDown();
  }

  void elemento(int posicao, int linha, int coluna, const QString& campo, int tamanho = 0, const QString& nome = {},
                const QString& rotulo = {}, const QString& tabela = {}, const QString& campoChave = {})
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, ROTULO, TAMANHO, LINHA, COLUNA, SELECIONADO_IMPRESSO, "
             "TABELA, CAMPO, FIXO, TABELACHAVE, CAMPOCHAVE) VALUES ('1', :P, 0, :N, :R, :T, :L, :C, 'S', :TB, :CP, 'N', "
             ":TC, :CC)");
    q.ParamByName("P").setAsInteger(posicao);
    q.ParamByName("N").setAsString(nome.isEmpty() ? campo : nome);
    q.ParamByName("R").setAsString(rotulo);
    q.ParamByName("T").setAsInteger(tamanho);
    q.ParamByName("L").setAsInteger(linha);
    q.ParamByName("C").setAsInteger(coluna);
    q.ParamByName("TB").setAsString(tabela);
    q.ParamByName("CP").setAsString(campo);
    q.ParamByName("TC").setAsString(tabela.isEmpty() ? QString() : QStringLiteral("CLIENTE"));
    q.ParamByName("CC").setAsString(campoChave);
    q.ExecSQL();
  }
  // The name cut or padded to 10 and the state at 11 on the label's second
  // line; a blank line; the postal code, the city (6 characters, looked up
  // by the customer's city) and a caption at 17; a line opened by a
  // "CAMPOLIVRE" caption and a look-up outside the registry.
  void modeloPadrao()
  {
    elemento(1, 1, 0, "NOME", 10);
    elemento(2, 0, 11, "ESTADO");
    elemento(3, 2, 0, "CEP");
    elemento(4, 0, 10, "CIDADE", 6, "CIDADE", {}, "Cidades", "CODCIDADE");
    elemento(5, 0, 17, {}, 0, "SEPARA", "*");
    elemento(6, 1, 2, {}, 0, "CampoLivre1", "ATT");
    elemento(7, 0, 8, "DESCRICAO", 0, "PRODUTO", {}, "Produto", "CODCIDADE");
  }

  TFFiltroCl* abreFiltro()
  {
    return abre<TFFiltroCl>([] { return TFFiltroCl::PAbre(TFFiltroCl::fiEtiquetas); });
  }
  TFFiltroCl* j() const { return static_cast<TFFiltroCl*>(janela.data()); }
  QRadioButton* rb(const char* nome) const { return janela->findChild<QRadioButton*>(QString::fromLatin1(nome)); }
  TEtiquetasClientes* et() const { return TEtiquetasClientes::FDa(*j()); }
  QString celula(int l, int c) const
  {
    const QTableWidgetItem* i = j()->GridEtiquetas()->item(l, c);
    return i ? i->text() : QString();
  }
  QStringList coluna(int c) const
  {
    QStringList r;
    for (int l = 0; l < j()->GridEtiquetas()->rowCount(); ++l) r << celula(l, c);
    return r;
  }
  QString contador() const { return j()->findChild<QLabel*>("LbRegistros")->text(); }
  void teclaGrade(int codigo, const QString& texto = {})
  {
    QKeyEvent e(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(j()->GridEtiquetas(), &e);
  }
  void digitaCodigo(int linha, const QString& codigo)
  {
    j()->GridEtiquetas()->setCurrentCell(linha, TEtiquetasClientes::coCodigo);
    j()->GridEtiquetas()->item(linha, TEtiquetasClientes::coCodigo)->setText(codigo);
  }

  QList<TColocacaoEtiqueta> colocacoes;
  QStringList dialogos;
  QString opcao;
};

TEST_F(EtiquetasClientes, LinhasDeCadaEtiqueta)
{
  modeloPadrao();
  const TModeloEtiquetaTexto m = TEtiquetasTextoCliente::FLeModelo(conexao());
  EXPECT_EQ(m.LadoALado, 3);
  EXPECT_EQ(m.Largura, 20);
  EXPECT_EQ(m.Altura, 5);
  EXPECT_EQ(TEtiquetasTextoCliente::FLinhasAntes(m), 1);
  const struct {
    QString cod;
    QStringList linhas;
  } casos[] = {
    // A short name padded, so the state still starts at its column; LINHA 2
    // leaves line 2 empty; a look-up outside the registry is blank.
    {"00000001", {"", "ANA        SP", "", "13045-210 CAMPIN *", "  ATT   "}},
    // A long name cut; no postal code, no city.
    {"00000002", {"", "BARBOSA E  SP", "", "                 *", "  ATT   "}},
    {"00000003", {"", "C3         ", "", "                 *", "  ATT   "}},
    // A customer that is not there: blanks and captions only.
    {"00000099", {"", QString(11, u' '), "", "                 *", "  ATT   "}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TEtiquetasTextoCliente::FLinhasEtiqueta(conexao(), m, c.cod), c.linhas) << c.cod.toStdString();
}

TEST_F(EtiquetasClientes, SeteClientesTresLadoALado)
{
  modeloPadrao();
  const TModeloEtiquetaTexto m = TEtiquetasTextoCliente::FLeModelo(conexao());
  QList<QStringList> etiquetas;
  for (int i = 1; i <= 7; ++i)
    etiquetas << TEtiquetasTextoCliente::FLinhasEtiqueta(conexao(), m, QString::number(i).rightJustified(8, u'0'));
  const QString vazia = QStringLiteral("  ");
  const QString brancos = QString(18, u' ') + vazia;
  const QString campos = QString(17, u' ') + "*  ";
  const QString att = "  ATT     ";
  const QStringList esperado = {
    // Each row of labels after one blank line; every label at its multiple
    // of 20 (or right after a longer one), followed by two blanks.
    "",
    brancos + brancos + vazia,
    "ANA        SP  " + QString(5, u' ') + "BARBOSA E  SP  " + QString(5, u' ') + "C3           ",
    brancos + brancos + vazia,
    "13045-210 CAMPIN *  " + campos + campos,
    att + QString(10, u' ') + att + QString(10, u' ') + att,
    "",
    brancos + brancos + vazia,
    "C4           " + QString(7, u' ') + "C5           " + QString(7, u' ') + "C6           ",
    brancos + brancos + vazia,
    campos + campos + campos,
    att + QString(10, u' ') + att + QString(10, u' ') + att,
    // The last row holds one label.
    "",
    vazia,
    "C7           ",
    vazia,
    campos,
    att,
  };
  EXPECT_EQ(TEtiquetasTextoCliente::FTextoImpresso(m, etiquetas), esperado);

  // A label higher than the old 100-line buffer and wider than 100 labels
  // side by side is laid out from its settings.
  TModeloEtiquetaTexto grande = m;
  grande.Altura = 120;
  grande.LadoALado = 150;
  grande.Largura = 1;
  QList<QStringList> muitas;
  for (int i = 0; i < 150; ++i) muitas << QStringList{"x"};
  const QStringList texto = TEtiquetasTextoCliente::FTextoImpresso(grande, muitas);
  ASSERT_EQ(texto.size(), 121);
  EXPECT_EQ(texto.at(1).count(u'x'), 150);
}

TEST_F(EtiquetasClientes, CopiasEAniversarioDosCodigosImpressos)
{
  const QList<TCodigoEtiquetaLayout> codigos = {{"00000001", 1}, {"00000002", 0}, {"00000003", 3}, {"00000099", 2}};
  EXPECT_EQ(TEtiquetasTextoCliente::FCodigosImpressos(conexao(), codigos, {}, {}),
            (QStringList{"00000001", "00000003", "00000003", "00000003"}));
  // Born in March only; a customer without birth date is dropped.
  EXPECT_EQ(TEtiquetasTextoCliente::FCodigosImpressos(conexao(), {{"00000001", 2}, {"00000002", 1}, {"00000003", 1}},
                                                      "01/03", "31/03"),
            (QStringList{"00000001", "00000001"}));
}

TEST_F(EtiquetasClientes, GradeDeEtiquetas)
{
  abreFiltro();
  ed("EdValorIni")->setText("00000001");
  ed("EdValorFim")->setText("00000003");
  bt("BtOk")->click();
  QTableWidget* g = j()->GridEtiquetas();
  EXPECT_EQ(j()->Abas()->currentWidget(), j()->AbaDocumentos());
  EXPECT_EQ(g->horizontalHeaderItem(3)->text(), "Qtd");
  EXPECT_EQ(coluna(0), (QStringList{"*", "*", "*"}));
  EXPECT_EQ(coluna(1), (QStringList{"00000001", "00000002", "00000003"}));
  EXPECT_EQ(coluna(3), (QStringList{"1", "1", "1"}));
  EXPECT_EQ(contador(), "3");
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_TRUE(et()->TodosClientes()->isChecked());
  EXPECT_EQ(et()->BtImprimir()->text(), "Imp. &Etiquetas");

  // Space and double click toggle the mark and the counter.
  g->setCurrentCell(1, 0);
  teclaGrade(Qt::Key_Space, " ");
  EXPECT_EQ(coluna(0), (QStringList{"*", "", "*"}));
  EXPECT_EQ(contador(), "2");
  emit g->cellDoubleClicked(1, 0);
  EXPECT_EQ(contador(), "3");
  // "Todos os Clientes" as the user clicks it.
  et()->TodosClientes()->click();
  EXPECT_EQ(coluna(0), (QStringList{"", "", ""}));
  EXPECT_EQ(contador(), "0");
  et()->TodosClientes()->click();
  EXPECT_EQ(contador(), "3");

  // A code typed in: padded and named, a new row below; an unknown one
  // warned and its row cleared.
  g->insertRow(3);
  for (int c = 0; c < 4; ++c) g->setItem(3, c, new QTableWidgetItem);
  digitaCodigo(3, "5");
  EXPECT_EQ(celula(3, 1), "00000005");
  EXPECT_EQ(celula(3, 2), "C5");
  EXPECT_EQ(celula(3, 0), "*");
  EXPECT_EQ(celula(3, 3), "1");
  EXPECT_EQ(g->rowCount(), 5);
  EXPECT_EQ(contador(), "4");
  digitaCodigo(4, "99");
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Cliente não cadastrado."));
  EXPECT_EQ(celula(4, 1), "");
  EXPECT_EQ(contador(), "4");

  // Delete asks; No keeps the row, Yes removes it.
  g->setCurrentCell(0, 1);
  mensagens->responder(false);
  teclaGrade(Qt::Key_Delete);
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Confirma exclusão do item?"));
  EXPECT_EQ(g->rowCount(), 5);
  mensagens->responder(true);
  teclaGrade(Qt::Key_Delete);
  EXPECT_EQ(coluna(1), (QStringList{"00000002", "00000003", "00000005", ""}));
  EXPECT_EQ(contador(), "3");

  // A blank copy count: one layout label, no text label.
  g->item(0, 3)->setText("");
  g->item(1, 3)->setText("2");
  const auto layout = et()->FCodigosMarcados(true);
  ASSERT_EQ(layout.size(), 3);
  EXPECT_EQ(layout.at(0).Quantidade, 1);
  EXPECT_EQ(layout.at(1).Quantidade, 2);
  EXPECT_EQ(et()->FCodigosMarcados(false).at(0).Quantidade, 0);

  // "&Cancelar": the customer tab, the grid back to one empty row, Ok back.
  bt("BtCancelar")->click();
  EXPECT_EQ(j()->Abas()->currentWidget(), j()->AbaCliente());
  EXPECT_EQ(coluna(1), QStringList{""});
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_EQ(contador(), "0");
  ASSERT_TRUE(foco());
  EXPECT_EQ(foco()->parentWidget()->objectName(), "RgOrdem");
  EXPECT_TRUE(qobject_cast<QRadioButton*>(foco())->isChecked());
}

// The sort pop-up the labels grid shares with the documents grid sorts only
// the documents grid, hidden while labelling: the right button on the labels
// grid opens nothing and the labels keep their order.
TEST_F(EtiquetasClientes, MenuDeOrdenarNaoAbreNaGradeDeEtiquetas)
{
  abreFiltro();
  ed("EdValorIni")->setText("00000001");
  ed("EdValorFim")->setText("00000003");
  bt("BtOk")->click();
  processa();
  QTableWidget* g = j()->GridEtiquetas();
  ASSERT_TRUE(g->isVisible());
  EXPECT_FALSE(j()->GridDocumentos()->isVisible());
  g->setCurrentCell(0, 2);
  const QPoint ponto = g->visualRect(g->model()->index(0, 2)).center();
  QContextMenuEvent e(QContextMenuEvent::Mouse, ponto, g->viewport()->mapToGlobal(ponto));
  QApplication::sendEvent(g->viewport(), &e);
  processa();
  EXPECT_FALSE(j()->PopOrdena()->isVisible());
  EXPECT_EQ(coluna(1), (QStringList{"00000001", "00000002", "00000003"}));
}

TEST_F(EtiquetasClientes, NenhumClienteDeixaUmaLinhaVazia)
{
  abreFiltro();
  ed("EdBairro")->setText("NENHUM");
  bt("BtOk")->click();
  EXPECT_EQ(j()->GridEtiquetas()->rowCount(), 1);
  EXPECT_EQ(celula(0, 1), "");
  EXPECT_TRUE(bt("BtOk")->isEnabled());
}

TEST_F(EtiquetasClientes, TabuladoImpressoPeloMotorDaJanela)
{
  modeloPadrao();
  abreFiltro();
  ed("EdValorIni")->setText("00000001");
  ed("EdValorFim")->setText("00000002");
  bt("BtOk")->click();
  j()->GridEtiquetas()->item(1, 3)->setText("0");
  TPrintFast* motor = et()->Motor();
  motor->GerarRelatorioMemoria = true;
  motor->ForcarGuardarConteudo = true;
  opcao = "I";
  bt("BtImprimir")->click();
  // Customer 2 had no copies: one label, preceded by its blank line (the
  // engine keeps blank lines as one blank).
  EXPECT_EQ(motor->ConteudoGuardado(),
            (QStringList{" ", " ", "ANA        SP  ", " ", "13045-210 CAMPIN *  ", "  ATT     "}));
  EXPECT_EQ(j()->Abas()->currentWidget(), j()->AbaCliente());
}

TEST_F(EtiquetasClientes, PersonalizadoPorContatoDoDepartamento)
{
  for (const char* sql : {
         "INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO, DEPARTAMENTO) VALUES "
         "('00000001', 1, 'JOAO', 'COMPRAS')",
         "INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO, DEPARTAMENTO) VALUES "
         "('00000001', 2, 'MARIA', 'FINANCEIRO')",
         "INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO, DEPARTAMENTO) VALUES "
         "('00000001', 3, 'PEDRO', 'COMPRAS')",
         "INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO, DEPARTAMENTO) VALUES "
         "('00000002', 1, 'RITA', 'FINANCEIRO')",
       })
    executar(sql);
  TConfigEtiqueta e;
  e.CodEtiq = "007";
  e.Nome = "CONTATOS";
  e.Tabela = "C";
  e.Comando = " SELECT CLIENTE.NOME,CLIENTECONTATOS.CONTATO FROM CLIENTE";
  e.MargemLateral = 0.5;
  e.MargemSuperior = 1;
  e.Largura = 4;
  e.Altura = 2;
  e.Linha = 5;
  e.Coluna = 2;
  e.Fonte = 8;
  e.TamanhoTexto = 20;
  TConfigEtiquetaDao::PInclui(conexao(), e);
  TConfigEtiqueta vazia = e;
  vazia.CodEtiq = "008";
  vazia.Comando.clear();
  TConfigEtiquetaDao::PInclui(conexao(), vazia);
  EXPECT_TRUE(FEtiquetaUsaContatos(conexao(), "7"));
  EXPECT_FALSE(FEtiquetaUsaContatos(conexao(), "008"));

  abreFiltro();
  rb("RbPersonalizado")->click();
  // Left with Enter: an unknown code refused and focused again, a known one
  // padded and shown in the list.
  saiCom(ed("EdCodEtiqueta"), "9");
  EXPECT_EQ(novasMensagens().value(0), QString::fromUtf8("Etiqueta não cadastrada."));
  EXPECT_EQ(ed("EdCodEtiqueta")->text(), "");
  EXPECT_EQ(foco(), ed("EdCodEtiqueta"));
  saiCom(ed("EdCodEtiqueta"), "7");
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(ed("EdCodEtiqueta")->text(), "007");
  EXPECT_EQ(j()->findChild<TComboLookup*>("CbEtiqueta")->KeyValue().toString(), "007");
  // An unknown code is refused on Ok.
  ed("EdCodEtiqueta")->setText("9");
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Etiqueta não cadastrada."));
  EXPECT_EQ(ed("EdCodEtiqueta")->text(), "");
  EXPECT_EQ(j()->GridEtiquetas()->rowCount(), 0);

  ed("EdCodEtiqueta")->setText("7");
  ed("EdValorIni")->setText("00000001");
  ed("EdValorFim")->setText("00000003");
  auto* depto = j()->findChild<TComboLookup*>("deptoContatos");
  depto->setKeyValue("COMPRAS");
  bt("BtOk")->click();
  EXPECT_EQ(ed("EdCodEtiqueta")->text(), "007");
  // The department keeps the customers with such a contact, once each.
  EXPECT_EQ(coluna(1), (QStringList{"00000001"}));
  j()->GridEtiquetas()->item(0, 3)->setText("2");
  bt("BtImprimir")->click();
  QStringList textos;
  for (const TColocacaoEtiqueta& c : colocacoes) textos << c.texto;
  // Two contacts of the department, two copies each.
  EXPECT_EQ(textos, (QStringList{"ANA", "JOAO", "ANA", "JOAO", "ANA", "PEDRO", "ANA", "PEDRO"}));
  EXPECT_EQ(j()->Abas()->currentWidget(), j()->AbaCliente());

  // A layout without command.
  abreFiltro();
  rb("RbPersonalizado")->click();
  ed("EdCodEtiqueta")->setText("8");
  ed("EdValorIni")->setText("00000002");
  ed("EdValorFim")->setText("00000002");
  bt("BtOk")->click();
  colocacoes.clear();
  bt("BtImprimir")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("A etiqueta deve ser configurada."));
  EXPECT_TRUE(colocacoes.isEmpty());
  EXPECT_EQ(j()->Abas()->currentWidget(), j()->AbaCliente());
}
