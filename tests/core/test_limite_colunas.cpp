// Text fields brought down to the size of their columns: which fields take
// the column's size, which keep their own limit and which are left alone
// (numbers, masked edits, look-up lists, columns that are no text or do not
// exist); stored texts shown whole in a field of a smaller limit.
#include "UBancoTeste.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/ULimiteColunas.h"
#include "core/controles/UNumEdit.h"
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class LimiteColunas : public TesteComBanco {};

TEST_F(LimiteColunas, CadaCampoFicaNoTamanhoDaSuaColuna)
{
  executar("CREATE TABLE LIMITE_TESTE (CODIGO CHAR(6), NOME VARCHAR(12), VALOR DOUBLE PRECISION)");
  EXPECT_EQ(FTamanhosColunasTexto(conexao(), "limite_teste"),
            (QHash<QString, int>{{"CODIGO", 6}, {"NOME", 12}}));
  EXPECT_TRUE(FTamanhosColunasTexto(conexao(), "NAO_EXISTE").isEmpty());

  const struct {
    const char* caso;
    std::function<QWidget*()> cria;
    const char* coluna;
    int limite;  // the limit of the field's edit afterwards
  } casos[] = {
    {"EdicaoMaiorQueAColuna", [] { return new QLineEdit; }, "NOME", 12},
    {"ColunaChar", [] { return new QLineEdit; }, "codigo", 6},
    {"EdicaoMenorFicaComOSeu",
     [] {
       auto* e = new QLineEdit;
       e->setMaxLength(5);
       return e;
     },
     "NOME", 5},
    {"ListaEditavel",
     [] {
       auto* l = new QComboBox;
       l->setEditable(true);
       return l;
     },
     "NOME", 12},
    {"Numero", [] { return new TNumEdit; }, "NOME", 32767},
    {"Mascara",
     [] {
       auto* e = new QLineEdit;
       e->setInputMask("99.99.999;_");
       return e;
     },
     "NOME", 9},
    {"ColunaQueNaoETexto", [] { return new QLineEdit; }, "VALOR", 32767},
    {"ColunaQueNaoExiste", [] { return new QLineEdit; }, "OUTRA", 32767},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::unique_ptr<QWidget> campo(c.cria());
    PLimitaCamposAsColunas(conexao(), "LIMITE_TESTE", {{campo.get(), QString::fromLatin1(c.coluna)}});
    auto* lista = qobject_cast<QComboBox*>(campo.get());
    QLineEdit* edicao = lista ? lista->lineEdit() : qobject_cast<QLineEdit*>(campo.get());
    ASSERT_TRUE(edicao);
    EXPECT_EQ(edicao->maxLength(), c.limite);
  }
  // A look-up list saves its key: the text it shows is not limited.
  TComboLookup lookup;
  lookup.setEditable(true);
  PLimitaCamposAsColunas(conexao(), "LIMITE_TESTE", {{&lookup, QStringLiteral("NOME")}});
  EXPECT_EQ(lookup.lineEdit()->maxLength(), 32767);
  EXPECT_EQ(FEdicaoTextoDoCampo(&lookup), nullptr);
}

// A stored text longer than the edit's own limit is shown whole; the next
// text within the limit brings the limit back, and a mask is left alone.
TEST(LimiteTextoMostrado, TextoLongoMostradoInteiroEDepoisOLimiteVolta)
{
  QLineEdit e;
  e.setMaxLength(5);
  const struct {
    const char* texto;
    int limite;  // afterwards
  } passos[] = {{"ABC", 5}, {"ABCDEFGH", 8}, {"ABCDEFGHIJ", 10}, {"", 5}, {"ABCDEF", 6}, {"AB", 5}};
  for (const auto& p : passos) {
    SCOPED_TRACE(p.texto);
    PMostraTextoInteiro(&e, QString::fromLatin1(p.texto));
    EXPECT_EQ(e.text(), QString::fromLatin1(p.texto));
    EXPECT_EQ(e.maxLength(), p.limite);
  }
  QLineEdit mascara;
  mascara.setInputMask("99.99.999;_");
  PMostraTextoInteiro(&mascara, QStringLiteral("1010001"));
  EXPECT_EQ(mascara.text(), QStringLiteral("10.10.001"));
  EXPECT_EQ(mascara.maxLength(), 9);
}

} // namespace
