// The contacts grid of the customer register, driven offscreen: Enter with
// its name and e-mail checks and the new row at the end, the sendings
// switched by a double click or Space, Delete with its question and the
// levels that may not delete, the phones formatted, the name's limit.
#include "UCadClieTeste.h"
#include "UGestosUsuario.h"
#include "core/funcoes/UDocumentos.h"
#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

const QString kSemNomeContatos = QString::fromUtf8("O nome do contato não pode ficar em branco.");
const QString kEmailInvalidoContatos = QString::fromUtf8("E-mail inválido.");

class ContatosCadClie : public CadastroCliente {
protected:
  // The register in "Inclusão" with the contacts tab shown and the grid
  // holding these rows (name, phone, e-mail, department, fax, flags...).
  QTableWidget* grade(const QList<QStringList>& linhas, bool nfe = false)
  {
    executar("recreate table PARANFSE (CODEMPRESA varchar(2), TIPOAMBIENTE varchar(1))");
    if (nfe) executar("insert into PARANFSE values ('01', '2')");
    abreClie();
    bt("BtInc")->click();
    u()->PageCliente->setCurrentWidget(u()->Contatos);
    QTableWidget* g = u()->GridContatos;
    g->setRowCount(std::max<int>(1, int(linhas.size())));
    for (int l = 0; l < linhas.size(); ++l)
      for (int c = 0; c < linhas[l].size(); ++c) g->setItem(l, c, new QTableWidgetItem(linhas[l][c]));
    g->setFocus();
    processa();
    novasMensagens();
    return g;
  }
  QString celula(int linha, int coluna) const
  {
    const QTableWidgetItem* i = u()->GridContatos->item(linha, coluna);
    return i ? i->text() : QString();
  }
  QString posicao() const
  {
    return QString("%1,%2").arg(u()->GridContatos->currentRow()).arg(u()->GridContatos->currentColumn());
  }
  QStringList nomes() const
  {
    QStringList n;
    for (int l = 0; l < u()->GridContatos->rowCount(); ++l) n << celula(l, 0);
    return n;
  }
};

} // namespace

// Enter from each column: the name first, the e-mail when leaving its
// column, then one column on; from the last column to a new row.
TEST_F(ContatosCadClie, EnterConfereNomeEEmailEAvanca)
{
  struct TCaso {
    const char* nome;
    QStringList linha;
    int coluna;
    QString mensagem;
    const char* posicao;
    const char* email;  // the e-mail cell after
    int linhas;
  } casos[] = {
    {"sem nome", {"", "", "ana@x.com"}, 3, kSemNomeContatos, "0,0", "ana@x.com", 1},
    {"e-mail sem domínio", {"ANA", "", "ana@"}, 2, kEmailInvalidoContatos, "0,2", "", 1},
    {"e-mail com ponto logo após a arroba", {"ANA", "", "ana@.com"}, 2, kEmailInvalidoContatos, "0,2", "", 1},
    {"e-mail em branco", {"ANA"}, 2, kEmailInvalidoContatos, "0,2", "", 1},
    {"e-mail válido", {"ANA", "", "ana@x.com"}, 2, {}, "0,3", "ana@x.com", 1},
    {"e-mail inválido fora da sua coluna", {"ANA", "", "ana@"}, 0, {}, "0,1", "ana@", 1},
    {"última coluna", {"ANA", "", "ana@x.com"}, 8, {}, "1,0", "ana@x.com", 2},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    QTableWidget* g = grade({c.linha});
    ASSERT_EQ(g->columnCount(), 9);
    g->setCurrentCell(0, c.coluna);
    tecla(Qt::Key_Return, "\r");
    EXPECT_EQ(novasMensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    EXPECT_EQ(posicao(), c.posicao);
    EXPECT_EQ(celula(0, 2), c.email);
    EXPECT_EQ(g->rowCount(), c.linhas);
    fecha();
  }
}

// Enter in a cell being edited keeps what was typed and goes on; the name
// takes 50 characters, a phone its digits and is shown formatted.
TEST_F(ContatosCadClie, EdicaoNaCelula)
{
  QTableWidget* g = grade({});
  g->setCurrentCell(0, 0);
  g->editItem(g->item(0, 0) ? g->item(0, 0) : (g->setItem(0, 0, new QTableWidgetItem), g->item(0, 0)));
  processa();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->maxLength(), 50);
  digita(QString(55, QChar('A')));
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(celula(0, 0), QString(50, QChar('A')));
  EXPECT_EQ(posicao(), "0,1");

  g->editItem(g->item(0, 1) ? g->item(0, 1) : (g->setItem(0, 1, new QTableWidgetItem), g->item(0, 1)));
  processa();
  digita("19x3333a0001");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(celula(0, 1), FFormataTelefone("1933330001"));
  EXPECT_EQ(posicao(), "0,2");

  // A flag cell is never typed into.
  g->setCurrentCell(0, 5);
  g->editItem(g->item(0, 5) ? g->item(0, 5) : (g->setItem(0, 5, new QTableWidgetItem), g->item(0, 5)));
  processa();
  EXPECT_EQ(QApplication::focusWidget(), g);
}

// The sendings: on only for a named contact with a valid e-mail, off always;
// without the NF-e column Space leaves the boletos' flag to the mouse.
TEST_F(ContatosCadClie, MarcasPorDuploCliqueEEspaco)
{
  struct TCaso {
    const char* nome;
    bool nfe;
    QStringList linha;
    int coluna;
    bool espaco;
    QString mensagem;
    const char* marca;  // the flag cell after
    const char* email;
  } casos[] = {
    {"liga", false, {"ANA", "", "ana@x.com"}, 5, false, {}, "*", "ana@x.com"},
    {"desliga sem conferir", false, {"", "", "ana@", "", "", "*"}, 5, false, {}, "", "ana@"},
    {"sem nome", false, {"", "", "ana@x.com"}, 6, false, kSemNomeContatos, "", "ana@x.com"},
    {"e-mail terminado na arroba", false, {"ANA", "", "ana@"}, 6, false, kEmailInvalidoContatos, "", ""},
    {"espaço liga", false, {"ANA", "", "ana@x.com"}, 6, true, {}, "*", "ana@x.com"},
    {"espaço no boleto sem NF-e", false, {"ANA", "", "ana@x.com"}, 7, true, {}, "", "ana@x.com"},
    {"duplo clique no boleto sem NF-e", false, {"ANA", "", "ana@x.com"}, 7, false, {}, "*", "ana@x.com"},
    {"espaço no boleto com NF-e", true, {"ANA", "", "ana@x.com"}, 8, true, {}, "*", "ana@x.com"},
    {"espaço fora das marcas", false, {"ANA", "", "ana@x.com"}, 3, true, {}, nullptr, "ana@x.com"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    QTableWidget* g = grade({c.linha}, c.nfe);
    ASSERT_EQ(g->columnCount(), c.nfe ? 10 : 9);
    g->setCurrentCell(0, c.coluna);
    if (c.espaco) {
      tecla(Qt::Key_Space, " ");
    } else {
      ASSERT_TRUE(teste::duploClique(g, 0, c.coluna));
      processa();
    }
    EXPECT_EQ(novasMensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    if (c.marca) EXPECT_EQ(celula(0, c.coluna), c.marca);
    EXPECT_EQ(celula(0, 2), c.email);
    fecha();
  }
}

// Nothing switches in a consultation.
TEST_F(ContatosCadClie, MarcasSoNaEdicao)
{
  abreClie();
  QTableWidget* g = u()->GridContatos;
  g->setItem(0, 0, new QTableWidgetItem("ANA"));
  g->setItem(0, 2, new QTableWidgetItem("ana@x.com"));
  if (g->isEnabled() && g->isVisible()) teste::duploClique(g, 0, 5);
  EXPECT_EQ(celula(0, 5), "");
}

// Esc on a named contact leaves the inclusion for the idle window at once; on
// a row without a name it is the window's Esc, which asks first (answered No
// here, so the inclusion goes on).
TEST_F(ContatosCadClie, EscNumContatoComNomeVoltaAoRepouso)
{
  const struct {
    const char* nome;
    bool repouso;
  } casos[] = {{"ANA", true}, {"", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QTableWidget* g = grade({{c.nome, "", "ana@x.com"}});
    g->setCurrentCell(0, 3);
    if (!c.repouso) mensagens->responder(false);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(bt("BtInc")->isEnabled(), c.repouso);
    EXPECT_EQ(u()->BtOk->isEnabled(), !c.repouso);
    EXPECT_EQ(u()->PageCliente->currentWidget() == u()->DadInic, c.repouso);
    EXPECT_EQ(novasMensagens().size(), c.repouso ? 0 : 1);
    if (!c.repouso) mensagens->responder(true);
    fecha();
  }
}

// Delete asks and removes the contact under the cursor, the rows below
// moving up; the grid keeps one row; levels 1 and 2 delete nothing.
TEST_F(ContatosCadClie, ExclusaoPorNivel)
{
  struct TCaso {
    const char* nivel;
    int linhas;
    bool resposta;
    QStringList perguntas;
    QStringList depois;
  } casos[] = {
    {"3", 3, true, {QString::fromUtf8("Deseja excluir este contato?")}, {"ANA", "CAIO"}},
    {"3", 3, false, {QString::fromUtf8("Deseja excluir este contato?")}, {"ANA", "BIA", "CAIO"}},
    {"4", 1, true, {QString::fromUtf8("Deseja excluir este contato?")}, {""}},
    {"2", 3, true, {}, {"ANA", "BIA", "CAIO"}},
    {"1", 3, true, {}, {"ANA", "BIA", "CAIO"}},
  };
  const QList<QStringList> tres = {{"ANA", "", "ana@x.com"}, {"BIA", "", "bia@x.com"}, {"CAIO", "", "caio@x.com"}};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.nivel) + " " + std::to_string(c.linhas));
    nivel = c.nivel;
    QTableWidget* g = grade(c.linhas == 3 ? tres : QList<QStringList>{{"BIA", "", "bia@x.com"}});
    g->setCurrentCell(c.linhas == 3 ? 1 : 0, 2);
    if (!c.perguntas.isEmpty()) mensagens->responder(c.resposta);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(novasMensagens(), c.perguntas);
    EXPECT_EQ(nomes(), c.depois);
    if (c.linhas == 3 && c.resposta && c.perguntas.size()) {
      EXPECT_EQ(celula(1, 2), "caio@x.com");
      EXPECT_EQ(posicao(), "1,2");
    }
    fecha();
  }
}
