// The goals, the commissions by goal and the monthly goals on a real
// database, driven through their windows.
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "ULinhasLegiveis.h"
#include "UVerificaLayout.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/master/UFrmCadastro.h"
#include "sales/metas/UClassCadMetaVend.h"
#include "sales/metas/UFCadComMeta.h"
#include "sales/metas/UFCadMeta.h"
#include "sales/metas/UFrmCadMetaVend.h"
#include "sales/metas/UMetasBO.h"
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class Metas : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    executar("insert into VENDEND (CODVENDEDOR, NOME) values ('0001', 'ANA')");
    executar("insert into VENDEND (CODVENDEDOR, NOME) values ('0002', 'BIA')");
    for (int i = 1; i <= 7; ++i)
      executar(QStringLiteral("insert into META (CODMETA, VALORMAX) values (%1, %2)").arg(i).arg(i * 1000));
  }
  TConexaoBanco* cn() const { return TConexoesPrograma::get()->CnOrvalis(); }
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
  QStringList comissoes()
  {
    return linhas("select CODVENDEDOR, CODIGOCOMISSAO, CODMETA, COMISSAO from METACOMISSAO "
                  "order by CODVENDEDOR, CODIGOCOMISSAO, CODMETA");
  }
  void insereComissao(const QString& vend, int numero, const QString& data, const QList<int>& metas)
  {
    executar(QStringLiteral("insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, DATAVALIDADE, PADRAO) values "
                            "(%1, '%2', %3, %4)")
               .arg(numero)
               .arg(vend, data.isEmpty() ? QStringLiteral("null") : u'\'' + data + u'\'', data.isEmpty() ? "1" : "0"));
    for (int m : metas)
      executar(QStringLiteral("insert into METACOMISSAO (CODIGOCOMISSAO, CODVENDEDOR, CODMETA, COMISSAO) values "
                              "(%1, '%2', %3, %4)")
                 .arg(numero)
                 .arg(vend)
                 .arg(m)
                 .arg(m));
  }
  // The commission window for salesperson 0001, shown as the test's window.
  TFCadComMeta* abreComissao()
  {
    auto* w = new TFCadComMeta(nullptr, cn());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->PPrepara({"0001", "ANA"});
    mostra(w);
    janela = w;
    return w;
  }
  void adicionaMeta(TFCadComMeta* w, int meta, double comissao)
  {
    w->codMeta()->setText(QString::number(meta));
    w->comissao()->setValue(comissao);
    bt("BtAdicionaMeta")->click();
  }
  void saiValidade(TFCadComMeta* w, const QString& mes)
  {
    w->validade()->setFocus();
    w->validade()->setText(mes);
    tecla(Qt::Key_Return);
  }
};

// ------------------------------------------------------------------ goals

TEST_F(Metas, CadastroDeMetas)
{
  executar("delete from META");
  auto* w = new TFCadMeta(nullptr, cn());
  w->setAttribute(Qt::WA_DeleteOnClose);
  mostra(w);
  janela = w;
  EXPECT_EQ(teste::problemasDeLayout(w), QStringList{});
  EXPECT_EQ(habilitados({"BtIncluir", "BtAlterar", "BtExcluir", "BtConsultar", "BtPesquisar", "BtOk", "BtCancelar"}),
            (QStringList{"BtIncluir", "BtAlterar", "BtExcluir", "BtConsultar", "BtPesquisar"}));
  bt("BtIncluir")->click();
  EXPECT_EQ(w->codigo()->text(), "1");
  EXPECT_EQ(habilitados({"BtIncluir", "BtAlterar", "BtExcluir", "BtConsultar", "BtPesquisar", "BtOk", "BtCancelar"}),
            (QStringList{"BtOk", "BtCancelar"}));
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Valor máximo não pode ser menor ou igual a zero.")});
  EXPECT_EQ(w->Opcao(), "I");
  w->valor()->setValue(500);
  bt("BtOk")->click();
  bt("BtIncluir")->click();
  EXPECT_EQ(w->codigo()->text(), "2");
  w->valor()->setValue(500);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Já existe a meta 1 cadastrada com o Valor Máximo informado.")});
  // Typed values stay after the refusal.
  EXPECT_EQ(w->valor()->Value(), 500);
  w->valor()->setValue(800);
  bt("BtOk")->click();
  // The same value on the goal being altered is accepted.
  bt("BtAlterar")->click();
  w->codigo()->setText("2");
  w->codigo()->setFocus();
  tecla(Qt::Key_Return);
  EXPECT_EQ(w->valor()->Value(), 800);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(linhas("select CODMETA, VALORMAX from META order by CODMETA"), (QStringList{"1|500.00", "2|800.00"}));
  // The search grid shows the ceilings with decimal comma.
  bt("BtPesquisar")->click();
  auto* pesquisa = w->findChild<QTableWidget*>("GradePesquisa");
  ASSERT_TRUE(pesquisa && pesquisa->isVisible());
  ASSERT_EQ(pesquisa->rowCount(), 2);
  EXPECT_EQ(pesquisa->item(0, 1)->text() + "|" + pesquisa->item(1, 1)->text(), "500,00|800,00");
  tecla(Qt::Key_Escape);
  // Esc at rest closes.
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

// ------------------------------------------------------------------ commissions

TEST_F(Metas, ComissaoPadraoUnica)
{
  auto* w = abreComissao();
  EXPECT_EQ(w->rotuloVendedor()->text(), "Vendedor: 0001 - ANA");
  EXPECT_EQ(teste::problemasDeLayout(w), QStringList{});
  EXPECT_LE(w->frameGeometry().width(), 1366);
  EXPECT_LE(w->frameGeometry().height(), 768);
  bt("BtIncluir")->click();
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Comissão deve ter ao menos uma meta cadastrada.")});
  // 100 is accepted, 100,01 refused.
  adicionaMeta(w, 1, 100.01);
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Comissão não pode ser maior que 100%.")});
  adicionaMeta(w, 1, 100);
  adicionaMeta(w, 1, 5);
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("A meta 1 já foi informada para essa comissão.")});
  adicionaMeta(w, 2, 3);
  // Goal ceilings with decimal comma, commissions with decimal comma and thousands point.
  QStringList grade;
  for (int l = 0; l < w->gradeMetas()->rowCount(); ++l)
    grade << w->gradeMetas()->item(l, 0)->text() + "|" + w->gradeMetas()->item(l, 1)->text();
  EXPECT_EQ(grade, (QStringList{"1 - 1000,00|100,00", "2 - 2000,00|3,00"}));
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cadastro realizado com sucesso.")});
  EXPECT_EQ(linhas("select CODIGOCOMISSAO, PADRAO, DATAVALIDADE from METAVENDEDOR"), QStringList{"1|1|-"});
  EXPECT_EQ(comissoes(), (QStringList{"0001|1|1|100.00", "0001|1|2|3.00"}));
  // A second default is refused, the goals typed kept.
  bt("BtIncluir")->click();
  adicionaMeta(w, 3, 1);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Já existe uma comissão padrão cadastrada.")});
  EXPECT_EQ(w->metasLista().size(), 1);
  // "01/24" is read as January 2024 and gets number 2.
  AnoBaseAtual = 50;
  w->padrao()->setChecked(false);
  w->validade()->setEnabled(true);
  saiValidade(w, "01/24");
  EXPECT_EQ(w->validade()->text(), "01/2024");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cadastro realizado com sucesso.")});
  EXPECT_EQ(linhas("select CODIGOCOMISSAO, PADRAO, DATAVALIDADE from METAVENDEDOR order by 1"),
            (QStringList{"1|1|-", "2|0|01/01/2024"}));
  // The same month again is refused.
  bt("BtIncluir")->click();
  w->padrao()->setChecked(false);
  w->validade()->setEnabled(true);
  saiValidade(w, "01/2024");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Já existe comissão cadastrada para a validade informada.")});
}

// {1, 4} becomes {4, 7}: 4 updated when changed, 7 inserted, 1 deleted;
// the other salesperson's commission of the same number keeps its goals.
TEST_F(Metas, AlteracaoSoDestaComissao)
{
  insereComissao("0001", 1, "2024-03-01", {1, 4});
  insereComissao("0002", 1, "2024-03-01", {1, 4});
  auto* w = abreComissao();
  bt("BtAlterar")->click();
  saiValidade(w, "03/2024");
  ASSERT_EQ(w->numeroCarregado(), 1);
  ASSERT_EQ(w->metasLista().size(), 2);
  const QStringList tabelas = {"METAVENDEDOR", "METACOMISSAO"};
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bt("BtOk")->click(); },
                                    [&] {
                                      if (w->Opcao().isEmpty()) bt("BtAlterar")->click();
                                      ASSERT_EQ(w->Opcao(), "A");
                                      ASSERT_EQ(w->numeroCarregado(), 1);
                                      if (w->metasLista().size() == 2 && w->metasLista()[0].codMeta == 1) {
                                        w->gradeMetas()->setCurrentCell(0, 0);
                                        mensagens->responder(true);
                                        w->gradeMetas()->setFocus();
                                        tecla(Qt::Key_Delete);
                                        adicionaMeta(w, 7, 7.5);
                                      }
                                      novasMensagens();
                                    });
  EXPECT_EQ(comissoes(), (QStringList{"0001|1|4|4.00", "0001|1|7|7.50", "0002|1|1|1.00", "0002|1|4|4.00"}));
  EXPECT_TRUE(w->Opcao().isEmpty());
  EXPECT_EQ(w->numeroCarregado(), 1);
}

// Goals typed in an alteration for a month with no commission have no
// header to join: Ok refuses instead of writing rows of no commission.
TEST_F(Metas, AlteracaoSemComissaoCarregadaRecusa)
{
  auto* w = abreComissao();
  bt("BtAlterar")->click();
  adicionaMeta(w, 1, 2);
  w->padrao()->setChecked(false);
  saiValidade(w, "05/2024");
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não existe comissão cadastrada para a validade informada.")});
  EXPECT_EQ(contagem("select count(*) from METACOMISSAO"), 0);
  EXPECT_EQ(contagem("select count(*) from METAVENDEDOR"), 0);
}

TEST_F(Metas, InclusaoFalhaMantemOQueFoiDigitado)
{
  auto* w = abreComissao();
  bt("BtIncluir")->click();
  adicionaMeta(w, 1, 2);
  adicionaMeta(w, 2, 3);
  novasMensagens();
  TInjecaoFalhas::armar(2, cn());
  bt("BtOk")->click();
  TInjecaoFalhas::desarmar();
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Ocorreu um erro durante a gravação da comissão:\n")));
  EXPECT_EQ(w->Opcao(), "I");
  EXPECT_EQ(w->metasLista().size(), 2);
  EXPECT_EQ(contagem("select count(*) from METAVENDEDOR"), 0);
  bt("BtOk")->click();
  EXPECT_EQ(comissoes(), (QStringList{"0001|1|1|2.00", "0001|1|2|3.00"}));
}

TEST_F(Metas, ExclusaoLevaCabecalhoEMetas)
{
  insereComissao("0001", 1, "", {1, 2});
  insereComissao("0002", 1, "", {1});
  auto* w = abreComissao();
  bt("BtExcluir")->click();
  mensagens->responder(true);
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens().value(0), QString::fromUtf8("Confirma a exclusão da meta padrão?"));
  EXPECT_EQ(linhas("select CODVENDEDOR from METAVENDEDOR"), QStringList{"0002"});
  EXPECT_EQ(comissoes(), QStringList{"0002|1|1|1.00"});
  EXPECT_TRUE(w->Opcao().isEmpty());
}

// ------------------------------------------------------------------ monthly goals

class MetasMensais : public Metas {
protected:
  TFrmCadMetaVend* abreMensal()
  {
    auto* w = new TFrmCadMetaVend();
    mostra(w);
    janela = w;
    return w;
  }
  QTableWidgetItem* celula(int linha, int coluna) { return janela->findChild<QTableWidget*>("GradeMetas")->item(linha, coluna); }
  QStringList mensais() { return linhas("select CODVENDEDOR, MESANO, META, BASE from METAPORVALOR order by MESANO"); }
};

TEST_F(MetasMensais, CelulasEBase)
{
  auto* w = abreMensal();
  EXPECT_EQ(teste::problemasDeLayout(w), QStringList{});
  bt("BtInclusao")->click();
  EXPECT_EQ(celula(0, TFrmCadMetaVend::colBase)->text(), "100,00");
  w->findChild<QCheckBox*>("ChkBase")->click();
  EXPECT_EQ(ed("EdBase")->text(), "70");
  bt("BtInclusao")->click();
  EXPECT_EQ(celula(1, TFrmCadMetaVend::colBase)->text(), "70,00");
  novasMensagens();
  const struct {
    int coluna;
    const char* digitado;
    const char* fica;
    const char* mensagem;
  } casos[] = {
    {TFrmCadMetaVend::colMesAno, "03/2024", "03/2024", ""},
    {TFrmCadMetaVend::colMesAno, "13/2024", "03/2024", "O mês informado não é válido!"},
    {TFrmCadMetaVend::colMesAno, "00/2024", "03/2024", "O mês informado não é válido!"},
    {TFrmCadMetaVend::colMesAno, "1/2024", "", "Campo incompleto! Informe o mês e o ano no formato MM/AAAA."},
    {TFrmCadMetaVend::colMeta, "1000000", "1.000.000,00", ""},
    {TFrmCadMetaVend::colMeta, "1000000,01", "0,00", "Valor superior ao permitido!"},
    {TFrmCadMetaVend::colBase, "100,01", "0,00", "Valor superior ao permitido!"},
  };
  for (const auto& c : casos) {
    celula(0, c.coluna)->setText(QString::fromLatin1(c.digitado));
    EXPECT_EQ(celula(0, c.coluna)->text(), QString::fromLatin1(c.fica)) << c.digitado;
    const QString m = QString::fromUtf8(c.mensagem);
    EXPECT_EQ(novasMensagens(), m.isEmpty() ? QStringList{} : QStringList{m}) << c.digitado;
  }
}

TEST_F(MetasMensais, OkSubstituiOsMeses)
{
  executar("insert into METAPORVALOR (CODVENDEDOR, MESANO, META, BASE) values ('0001', '01/2024', 10, 100)");
  executar("insert into METAPORVALOR (CODVENDEDOR, MESANO, META, BASE) values ('0002', '01/2024', 99, 100)");
  auto* w = abreMensal();
  w->PDefineVendedor("0001", "ANA");
  auto* grade = w->grade();
  ASSERT_EQ(grade->rowCount(), 1);
  bt("BtInclusao")->click();
  celula(1, TFrmCadMetaVend::colMesAno)->setText("02/2024");
  celula(1, TFrmCadMetaVend::colMeta)->setText("0");
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O campo Mes/Ano é obrigatório e os campos Meta e Base\ndevem ser maior que 0!")});
  celula(1, TFrmCadMetaVend::colMeta)->setText("500");
  // A month in two rows breaks the key: the save fails as a whole, the
  // stored months stay and so do the typed rows.
  bt("BtInclusao")->click();
  celula(2, TFrmCadMetaVend::colMesAno)->setText("02/2024");
  celula(2, TFrmCadMetaVend::colMeta)->setText("600");
  bt("BtOk")->click();
  const QStringList falha = novasMensagens();
  ASSERT_EQ(falha.size(), 1);
  EXPECT_TRUE(falha[0].startsWith(QString::fromUtf8("Ocorreu um erro ao gravar os dados!")));
  EXPECT_TRUE(falha[0].endsWith(QString::fromUtf8("\nEntre em contato com o suporte.")));
  EXPECT_EQ(mensais(), (QStringList{"0001|01/2024|10.00|100.00", "0002|01/2024|99.00|100.00"}));
  EXPECT_EQ(grade->rowCount(), 3);
  celula(2, TFrmCadMetaVend::colMesAno)->setText("03/2024");
  const QStringList tabelas = {"METAPORVALOR"};
  // A failed save keeps the typed rows: each run confirms them again.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bt("BtOk")->click(); },
                                    [&] {
                                      ASSERT_EQ(grade->rowCount(), 3);
                                      EXPECT_EQ(celula(2, TFrmCadMetaVend::colMesAno)->text(), "03/2024");
                                      novasMensagens();
                                    });
  EXPECT_EQ(mensais(), (QStringList{"0001|01/2024|10.00|100.00", "0002|01/2024|99.00|100.00",
                                    "0001|02/2024|500.00|100.00", "0001|03/2024|600.00|100.00"}));
}

TEST_F(MetasMensais, ExclusaoDasMarcadas)
{
  executar("insert into METAPORVALOR (CODVENDEDOR, MESANO, META, BASE) values ('0001', '01/2024', 10, 100)");
  executar("insert into METAPORVALOR (CODVENDEDOR, MESANO, META, BASE) values ('0001', '02/2024', 20, 100)");
  auto* w = abreMensal();
  w->PDefineVendedor("0001", "ANA");
  bt("BtInclusao")->click();
  celula(2, TFrmCadMetaVend::colMesAno)->setText("05/2024");
  w->PMarca(0);
  w->PMarca(2);
  EXPECT_TRUE(bt("BtExclusao")->isEnabled());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  mensagens->responder(true);
  novasMensagens();
  bt("BtExclusao")->click();
  EXPECT_EQ(novasMensagens().last(), QString::fromUtf8("Alterações salvas com sucesso!"));
  ASSERT_EQ(w->grade()->rowCount(), 1);
  EXPECT_EQ(celula(0, TFrmCadMetaVend::colMesAno)->text(), "02/2024");
  EXPECT_EQ(mensais(), QStringList{"0001|02/2024|20.00|100.00"});
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  // Saving an empty grid removes every month of the salesperson.
  w->PMarca(0);
  mensagens->responder(true);
  bt("BtExclusao")->click();
  executar("insert into METAPORVALOR (CODVENDEDOR, MESANO, META, BASE) values ('0001', '07/2024', 1, 1)");
  bt("BtOk")->click();
  EXPECT_EQ(contagem("select count(*) from METAPORVALOR"), 0);
}

// The "Marcar" cell is drawn as the picture of its mark, one pixel inside the
// cell, on the row's cream or white, or on sky blue while it is selected;
// the cell still holds "S" or "N".
TEST_F(MetasMensais, MarcadorDesenhadoComoFigura)
{
  executar("insert into METAPORVALOR (CODVENDEDOR, MESANO, META, BASE) values ('0001', '01/2024', 10, 100)");
  executar("insert into METAPORVALOR (CODVENDEDOR, MESANO, META, BASE) values ('0001', '02/2024', 20, 100)");
  executar("insert into METAPORVALOR (CODVENDEDOR, MESANO, META, BASE) values ('0001', '03/2024', 30, 100)");
  auto* w = abreMensal();
  w->PDefineVendedor("0001", "ANA");
  ASSERT_EQ(w->grade()->rowCount(), 3);
  w->PMarca(1);
  w->grade()->setCurrentCell(2, TFrmCadMetaVend::colMarcar);
  processa();
  const QList<QPixmap> figuras = FImagensMarcador();
  ASSERT_EQ(figuras.size(), 2);
  ASSERT_NE(figuras[0].toImage(), figuras[1].toImage());
  const QImage tela = w->grade()->viewport()->grab().toImage();
  struct TCaso {
    int linha;
    const char* marca;
    int figura;
    QColor fundo;
  };
  for (const TCaso& c : {TCaso{0, "N", 0, QColor(255, 251, 240)}, TCaso{1, "S", 1, QColor(Qt::white)},
                         TCaso{2, "N", 0, QColor(166, 202, 240)}}) {
    SCOPED_TRACE(c.linha);
    EXPECT_EQ(celula(c.linha, TFrmCadMetaVend::colMarcar)->text(), c.marca);
    const QRect r = w->grade()->visualItemRect(celula(c.linha, TFrmCadMetaVend::colMarcar));
    const QImage figura = figuras[c.figura].toImage().convertToFormat(tela.format());
    EXPECT_EQ(tela.copy(QRect(r.topLeft() + QPoint(1, 1), figura.size())), figura);
    EXPECT_EQ(tela.pixelColor(r.topLeft()), c.fundo);
    EXPECT_EQ(tela.pixelColor(r.bottomRight() - QPoint(1, 1)), c.fundo);
  }
}

// The DAO's statements by operation letter.
TEST_F(MetasMensais, DaoPorOperacao)
{
  TClassCadMetaVendDao dao(cn());
  TClassCadMetaVend m;
  m.setCodVendedor("0001");
  m.setMesAno("04/2024");
  m.setMeta(1000000);
  m.setBase(70);
  dao.Executar(m, "I");
  dao.Executar(m, "X");
  EXPECT_TRUE(dao.Existe("0001", "04/2024"));
  EXPECT_FALSE(dao.Existe("0002", "04/2024"));
  EXPECT_EQ(mensais(), QStringList{"0001|04/2024|1000000.00|70.00"});
  dao.Executar(m, "D");
  EXPECT_EQ(contagem("select count(*) from METAPORVALOR"), 0);
}

} // namespace
