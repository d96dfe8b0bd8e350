// The label layout windows driven offscreen on a real database: the layout
// search by owner and name, the field settings with their coding checks,
// and the product and salesperson layout editor (modes by access level, the
// owner's sources, the chosen fields in the user's order, the decree check,
// field settings of a new layout stored under its new code, change by a
// caller and deletion with the field rows).
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "core/controles/UExecutorModal.h"
#include "reporting/labels/UFConfigCampoEtiqueta.h"
#include "reporting/labels/UFPesquisaEtiquetaProduto.h"
#include "reporting/labels/UFTabEtqConfig.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>

namespace {

QStringList jetT_itens(const QListWidget* l)
{
  QStringList r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

} // namespace

class JanelasEtiquetas : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {"INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA, COMANDO) VALUES ('001', 'GONDOLA', "
                            "'P', ' Select PRODUTO.DESCRICAO,PRODUTO.PRECO, CAST(TRUNC(COALESCE(COMPPROD.ESTOQUE, 0)) "
                            "AS INTEGER) AS ESTOQUE_TMP From Produto ')",
                            "INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES ('002', 'GAVETA', 'P')",
                            "INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES ('003', 'CRACHA', 'V')",
                            "INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, ROTULO, ALINHAMENTO, TAMANHOFONTE, "
                            "CODIFICACAO) VALUES ('001', 'PRODUTO.PRECO', ' R$ ', 'C', 14, 'ABCDEFGHIJ,-')"})
      executar(sql);
  }
  TFTabEtqConfig* abreEditor(const QString& tabela = {})
  {
    return abre<TFTabEtqConfig>([&] {
      auto* j = new TFTabEtqConfig;
      j->setTabela(tabela);
      return j;
    });
  }
  QListWidget* lista(const char* nome) const { return janela->findChild<QListWidget*>(QString::fromLatin1(nome)); }
  QRadioButton* fonte(int i) const { return janela->findChild<QRadioButton*>(QStringLiteral("Fonte%1").arg(i)); }
  void adiciona(TFTabEtqConfig* j, int indiceFonte, const QString& coluna)
  {
    fonte(indiceFonte)->click();
    const auto achados = lista("MostraCampos")->findItems(coluna, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << qPrintable(coluna);
    lista("MostraCampos")->setCurrentItem(achados[0]);
    teste::clica(j, "BtDir");
  }
};

TEST_F(JanelasEtiquetas, PesquisaPorDonoENome)
{
  auto* j = abre<TFPesquisaEtiquetaProduto>([] {
    auto* p = new TFPesquisaEtiquetaProduto;
    p->setTabela("P");
    return p;
  });
  auto* grade = janela->findChild<QTableWidget*>("grdEtiquetas");
  EXPECT_FALSE(bt("btConfirmar")->isEnabled());
  ed("edNome")->setFocus();
  digita("g");
  EXPECT_EQ(ed("edNome")->text(), QStringLiteral("G"));
  tecla(Qt::Key_Return);
  ASSERT_EQ(grade->rowCount(), 2);
  EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("GAVETA"));
  EXPECT_EQ(grade->horizontalHeaderItem(0)->text(), QStringLiteral("Código"));
  EXPECT_TRUE(bt("btConfirmar")->isEnabled());
  // Esc clears the result first.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(grade->rowCount(), 0);
  EXPECT_TRUE(j->isVisible());
  // A salesperson layout is not found among the products'.
  ed("edNome")->setText("CRA");
  bt("btPesquisar")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Etiqueta não cadastrada!"});
  EXPECT_EQ(ed("edNome")->text(), QString());
  // Quotes and wildcards are taken as typed.
  ed("edNome")->setText("'%");
  bt("btPesquisar")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Etiqueta não cadastrada!"});
  bt("btPesquisar")->click();
  grade->setCurrentCell(1, 0);
  EXPECT_EQ(j->CodEtiq(), QStringLiteral("001"));
  bt("btConfirmar")->click();
  EXPECT_EQ(j->result(), QDialog::Accepted);

  // Through the modal entry point: a choice gives the code, leaving gives nothing.
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    d->findChild<QPushButton*>("btPesquisar")->click();
    d->findChild<QTableWidget*>("grdEtiquetas")->setCurrentCell(0, 0);
    d->findChild<QPushButton*>("btConfirmar")->click();
    return d->result();
  });
  EXPECT_EQ(TFPesquisaEtiquetaProduto::FPesquisa("V"), QStringLiteral("003"));
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    d->findChild<QPushButton*>("btPesquisar")->click();
    d->findChild<QPushButton*>("btSair")->click();
    return d->result();
  });
  EXPECT_EQ(TFPesquisaEtiquetaProduto::FPesquisa("V"), QString());
}

TEST_F(JanelasEtiquetas, ConfiguracoesDoCampoValidamACodificacao)
{
  auto abreCampo = [&](const QString& codigo, const QString& campo) {
    return abre<TFConfigCampoEtiqueta>([&] {
      auto* c = new TFConfigCampoEtiqueta;
      c->setCodEtiq(codigo);
      c->setCampo(campo);
      c->setCampoNumerico(TFConfigCampoEtiqueta::FCampoNumerico(conexao(), campo));
      return c;
    });
  };
  auto* j = abreCampo("001", "PRODUTO.PRECO");
  EXPECT_EQ(j->windowTitle(), QStringLiteral("Configurações do Campo PRODUTO.PRECO"));
  EXPECT_TRUE(janela->findChild<QGroupBox*>("gbCodificacao")->isVisible());
  EXPECT_FALSE(janela->findChild<QCheckBox*>("chbxQuebraLinha")->isVisible());
  EXPECT_EQ(ed("edRotulo")->text(), QStringLiteral("R$"));
  EXPECT_EQ(janela->findChild<QComboBox*>("cbAlinhamento")->currentText(), QStringLiteral("Centralizado"));
  EXPECT_EQ(ed("CL10")->text(), QStringLiteral(","));

  const struct {
    const char* codificacao;  // twelve characters, blank as " "
    const char* mensagem;
    const char* foco;
  } casos[] = {
    {"ABCDEFGHIJ -", "Valor Inválido.\rValor da codificação em branco.", "CL10"},
    {"ABCDEFGHIJKA", "Valor Inválido.\rValor repetido para a codificação.", "CL11"},
    {"AACDEFGHIJKL", "Valor Inválido.\rValor repetido para a codificação.", "CL1"},
  };
  for (const auto& c : casos) {
    for (int i = 0; i < 12; ++i) {
      const QChar ch = QLatin1Char(c.codificacao[i]);
      ed(QStringLiteral("CL%1").arg(i).toLatin1().constData())->setText(ch == QLatin1Char(' ') ? QString() : QString(ch));
    }
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codificacao;
    EXPECT_EQ(foco(), ed(c.foco)) << c.codificacao;
    EXPECT_EQ(valor("SELECT CODIFICACAO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001'").toString(),
              QStringLiteral("ABCDEFGHIJ,-"));
  }
  // "Confirma Codigo" tells only when the coding changed.
  for (int i = 0; i < 12; ++i) ed(QStringLiteral("CL%1").arg(i).toLatin1().constData())->setText(QString(QChar('a' + i)));
  bt("btOkCodificacao")->click();
  bt("btOkCodificacao")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Codificação confirmada."});
  janela->findChild<QComboBox*>("cbAlinhamento")->setCurrentIndex(1);
  bt("BtOk")->click();
  EXPECT_EQ(valor("SELECT CODIFICACAO || ALINHAMENTO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001'").toString(),
            QStringLiteral("abcdefghijklD"));
  delete janela.data();

  // All twelve blank: no coding (null); a text field has no coding group.
  j = abreCampo("001", "PRODUTO.PRECO");
  bt("btLimpaCodificacao")->click();
  bt("BtOk")->click();
  EXPECT_TRUE(valor("SELECT CODIFICACAO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001'").isNull());
  delete janela.data();
  j = abreCampo("001", "PRODUTO.DESCRICAO");
  EXPECT_FALSE(janela->findChild<QGroupBox*>("gbCodificacao")->isVisible());
  ed("edRotulo")->setText("Desc:");
  bt("BtOk")->click();
  EXPECT_EQ(valor("SELECT ROTULO FROM CONFIGETIQUETACAMPOS WHERE CAMPO = 'PRODUTO.DESCRICAO'").toString(),
            QStringLiteral("Desc:"));
}

TEST_F(JanelasEtiquetas, ModosPeloNivelEFontesPeloDono)
{
  const QStringList modos = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq"};
  const struct {
    const char* nivel;
    QStringList esperados;
  } casos[] = {
    {"3", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq"}},
    {"2", {"BtInc", "BtAlt", "BtCons", "BtPesq"}},
    {"1", {"BtCons", "BtPesq"}},
  };
  for (const auto& c : casos) {
    nivel = QString::fromLatin1(c.nivel);
    abreEditor();
    EXPECT_EQ(habilitados(modos), c.esperados) << c.nivel;
    delete janela.data();
  }
  nivel = "3";
  abreEditor("V");
  tecla(Qt::Key_F2);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(fonte(i)->isEnabled(), i == 7) << i;
  EXPECT_TRUE(fonte(7)->isChecked());
  EXPECT_TRUE(jetT_itens(lista("MostraCampos")).contains("CODVENDEDOR"));
  delete janela.data();
  abreEditor("P");
  tecla(Qt::Key_F2);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(fonte(i)->isEnabled(), i != 7) << i;
  EXPECT_EQ(janela->findChild<QLabel*>("LbCampos")->text(), QStringLiteral("Campos da tabela Produtos"));
}

TEST_F(JanelasEtiquetas, InclusaoDecretoECamposPendentesSobONovoCodigo)
{
  auto* j = abreEditor("P");
  tecla(Qt::Key_F2);
  EXPECT_EQ(j->Modo(), QStringLiteral("I"));
  EXPECT_EQ(foco(), ed("NomeEtiq"));
  EXPECT_FALSE(ed("CodEtiq")->isEnabled());
  tecla(Qt::Key_F12);
  EXPECT_EQ(novasMensagens(), QStringList{"Não existe nenhum campo selecionado para a etiqueta!"});

  adiciona(j, 0, "ETQINFPRECOAPRAZO");
  adiciona(j, 0, "DESCRICAO");
  adiciona(j, 0, "DESCRICAO");
  EXPECT_EQ(novasMensagens(), QStringList{"O campo selecionado já foi inserido na impressão!"});
  adiciona(j, 8, "DESCGRADE");
  EXPECT_EQ(jetT_itens(lista("MostraImp")),
            (QStringList{"PRODUTO.ETQINFPRECOAPRAZO", "PRODUTO.DESCRICAO", "PRODGRADE.DESCGRADE"}));
  // The decree needs its four fields.
  janela->findChild<QCheckBox*>("ChDecreto")->setChecked(true);
  ed("NomeEtiq")->setText("DECRETO");
  teste::clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList{"Para atender ao Decreto 5.903 é necessário selecionar os campos:\r"
                                          "ETQINFPRECOBASE, ETQINFPRECOAPRAZO, ETQINFTXDIA E ETQINFTXMES."});
  EXPECT_EQ(foco(), lista("MostraCampos"));
  for (const char* c : {"ETQINFTXMES", "ETQINFPRECOBASE", "ETQINFTXDIA"}) adiciona(j, 0, c);

  // Settings of a field while the layout has no code: kept, then stored under the new code.
  lista("MostraImp")->setCurrentRow(1);
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    d->findChild<QLineEdit*>("edRotulo")->setText("Desc:");
    d->findChild<QPushButton*>("BtOk")->click();
    return d->result();
  });
  j->PConfiguraCampo();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS WHERE CODETIQ <> '001'"), 0);
  // Moving with the keys of the chosen list.
  lista("MostraImp")->setFocus();
  lista("MostraImp")->setCurrentRow(0);
  QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
  QApplication::sendEvent(lista("MostraImp"), &baixo);
  EXPECT_EQ(lista("MostraImp")->item(1)->text(), QStringLiteral("PRODUTO.ETQINFPRECOAPRAZO"));
  EXPECT_EQ(lista("MostraImp")->currentRow(), 1);

  teste::clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(ed("CodEtiq")->text(), QStringLiteral("004"));
  const QString comando = valor("SELECT COMANDO FROM CONFIGETIQUETA WHERE CODETIQ = '004'").toString();
  EXPECT_TRUE(comando.startsWith(" Select PRODUTO.DESCRICAO,PRODUTO.ETQINFPRECOAPRAZO,COALESCE(CASE"))
    << qPrintable(comando);
  EXPECT_EQ(valor("SELECT TABELA || ATENDERDECRETO5903 || CAST(LINHA AS INTEGER) || MASCARA FROM CONFIGETIQUETA "
                  "WHERE CODETIQ = '004'")
              .toString(),
            QStringLiteral("PS16###,##0.00"));
  EXPECT_EQ(valor("SELECT ROTULO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '004' AND CAMPO = 'PRODUTO.DESCRICAO'")
              .toString(),
            QStringLiteral("Desc:"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = ''"), 0);
}

TEST_F(JanelasEtiquetas, AlteracaoPeloChamadorEExclusaoComOsCampos)
{
  auto* j = abreEditor("P");
  j->PAbreParaAlterar("1");
  EXPECT_EQ(j->Modo(), QStringLiteral("A"));
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtOk", "BtCancel", "BtSair"}),
            (QStringList{"BtOk", "BtCancel"}));
  EXPECT_EQ(jetT_itens(lista("MostraImp")), (QStringList{"PRODUTO.DESCRICAO", "PRODUTO.PRECO"}));
  ed("NomeEtiq")->setText("GONDOLA NOVA");
  teste::clica(j, "BtOk");
  EXPECT_EQ(valor("SELECT NOME FROM CONFIGETIQUETA WHERE CODETIQ = '001'").toString(), QStringLiteral("GONDOLA NOVA"));
  delete janela.data();

  // Consultar, then Excluir the layout shown: its field rows go with it.
  j = abreEditor("P");
  tecla(Qt::Key_F5);
  ed("CodEtiq")->setText("3");
  tecla(Qt::Key_Return);
  EXPECT_EQ(novasMensagens(), QStringList{"Configuração de etiqueta não cadastrada!"});
  ed("CodEtiq")->setText("");
  tecla(Qt::Key_Return);
  EXPECT_EQ(novasMensagens(), QStringList{"Código da etiqueta não pode ficar em branco!"});
  ed("CodEtiq")->setText("1");
  tecla(Qt::Key_Return);
  EXPECT_EQ(ed("NomeEtiq")->text(), QStringLiteral("GONDOLA NOVA"));
  EXPECT_EQ(habilitados({"BtAlt", "BtExc"}), (QStringList{"BtAlt", "BtExc"}));
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja excluir o registro?"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETA WHERE CODETIQ = '001'"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS"), 0);
  EXPECT_EQ(ed("NomeEtiq")->text(), QString());
}
