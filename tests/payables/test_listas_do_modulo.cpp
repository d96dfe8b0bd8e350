// The lookup module each payables query creates for itself: the lists show
// the module's rows, a pick in a list reaches its code field through the
// module, a row the program moves copies nothing, and two windows open at
// once never share a module.
#include "UApoioRelatPagos.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "finance/modulos/UDm2.h"
#include "payables/queries/UConsPagos.h"
#include "payables/queries/UContMes.h"
#include "payables/queries/UFCoSaldo.h"
#include <QLineEdit>
#include <functional>
#include <memory>

namespace {

using TTabelaDm2 = TConsulta& (TDm2::*)();

struct TListaDoModulo {
  const char* lista;
  const char* codigo;
  TTabelaDm2 tabela;
  const char* coluna;  // the table's code column
  const char* texto;   // the entry picked
  const char* chave;   // its code
  const char* outra;   // another code of the table
};

struct TJanelaComModulo {
  const char* nome;
  std::function<QWidget*()> cria;
  std::function<TDm2&(QWidget*)> modulo;
  QList<TListaDoModulo> listas;
};

QList<TJanelaComModulo> janelasComModulo()
{
  const TListaDoModulo filial1 = {"MostraEmpresa1", "CodEmpresa1", &TDm2::Filiais, "CODEMPRESA",
                                  "FILIAL DOIS - 02", "02", "01"};
  const TListaDoModulo filial2 = {"MostraEmpresa2", "CodEmpresa2", &TDm2::Filiais, "CODEMPRESA",
                                  "FILIAL UM - 01", "01", "02"};
  const TListaDoModulo tipoDoc = {"MostraTipoDoc", "TipoDocto", &TDm2::TipoDoc, "TIPODOCTO",
                                  "NOTA FISCAL - NF", "NF", "DP"};
  const TListaDoModulo moeda = {"MostraMoeda", "CodMoeda", &TDm2::IdenMoe, "CODMOEDA", "DOLAR - 02", "02", "01"};
  const TListaDoModulo tipoFor = {"MostraTipoFor", "TipoFor", &TDm2::TipoFor, "CODTIPO",
                                  "SERVICOS - 002", "002", "001"};
  return {
    {"consulta de contas pagas", [] { return new TConsPagos(); },
     [](QWidget* w) -> TDm2& { return static_cast<TConsPagos*>(w)->dm2(); },
     {{"MostraFilial1", "CodEmpresa1", &TDm2::Filiais, "CODEMPRESA", "FILIAL DOIS", "02", "01"},
      {"MostraFilial2", "CodEmpresa2", &TDm2::Filiais, "CODEMPRESA", "FILIAL UM", "01", "02"}}},
    {"contas a pagar no mês", [] { return new TContMes(); },
     [](QWidget* w) -> TDm2& { return static_cast<TContMes*>(w)->dm2(); },
     {filial1, filial2, tipoDoc, moeda}},
    {"saldos de contas a pagar", [] { return new TFCoSaldo(); },
     [](QWidget* w) -> TDm2& { return *static_cast<TFCoSaldo*>(w)->dm2(); },
     {filial1, filial2, tipoDoc, tipoFor, moeda}},
  };
}

QString codigoAtual(TConsulta& tabela, const char* coluna)
{
  return tabela.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed();
}

} // namespace

class ListasDoModulo : public RpBaseRelatPagos {
protected:
  void SetUp() override
  {
    RpBaseRelatPagos::SetUp();
    executar("INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('02', 'US$', 'DOLAR', 'M')");
    // The branch lists open.
    executar(contagem("SELECT COUNT(*) FROM PARACAD")
               ? QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'")
               : QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')"));
  }
  void TearDown() override
  {
    segunda.reset();
    if (janela) {
      janela->close();
      delete janela;
    }
    RpBaseRelatPagos::TearDown();
  }
  QLineEdit* codigo(QWidget* w, const char* nome) const { return w->findChild<QLineEdit*>(QString::fromLatin1(nome)); }
  TComboLookup* lista(QWidget* w, const char* nome) const
  {
    return w->findChild<TComboLookup*>(QString::fromLatin1(nome));
  }
  std::unique_ptr<QWidget> segunda;
};

// A pick in a list: the code comes through the module, whose table is then
// on the picked row. The program moving the table while the list has not the
// focus, or while the focused list holds no value, copies nothing.
TEST_F(ListasDoModulo, EscolhaNaListaPreencheOCodigoEMudancaPeloProgramaNada)
{
  for (const TJanelaComModulo& j : janelasComModulo()) {
    SCOPED_TRACE(j.nome);
    QWidget* w = abre<QWidget>(j.cria);
    TDm2& dm = j.modulo(w);
    for (const TListaDoModulo& l : j.listas) {
      SCOPED_TRACE(l.lista);
      TComboLookup* li = lista(w, l.lista);
      QLineEdit* cod = codigo(w, l.codigo);
      ASSERT_TRUE(li && cod);
      TConsulta& tabela = (dm.*l.tabela)();

      ASSERT_TRUE(teste::escolheNaLista(li, QString::fromUtf8(l.texto)));
      processa();
      EXPECT_EQ(cod->text(), l.chave);
      EXPECT_EQ(codigoAtual(tabela, l.coluna), l.chave);

      // The list without the focus: a row moved by the program leaves the code.
      QApplication::setActiveWindow(w);
      cod->setFocus(Qt::MouseFocusReason);
      processa();
      ASSERT_TRUE(cod->hasFocus());
      dm.PLocaliza(tabela, QString::fromLatin1(l.outra));
      EXPECT_EQ(codigoAtual(tabela, l.coluna), l.outra);
      EXPECT_EQ(cod->text(), l.chave);

      // The code emptied and the list entered: the focused list holds no value.
      cod->clear();
      QApplication::setActiveWindow(w);
      li->setFocus(Qt::TabFocusReason);
      processa();
      ASSERT_TRUE(li->hasFocus());
      ASSERT_TRUE(li->KeyValue().isNull());
      dm.PLocaliza(tabela, QString::fromLatin1(l.chave));
      EXPECT_EQ(codigoAtual(tabela, l.coluna), l.chave);
      EXPECT_EQ(cod->text(), QString());
    }
    janela->close();
    delete janela;
    processa();
  }
}

// Two windows open at once: each has its own module, and a pick in one
// moves neither the other's table nor its code.
TEST_F(ListasDoModulo, DuasJanelasAbertasCadaUmaComSeuModulo)
{
  const QList<TJanelaComModulo> js = janelasComModulo();
  const struct {
    const char* caso;
    int primeira, segunda;
  } casos[] = {{"duas consultas de contas pagas", 0, 0}, {"o mês e os saldos", 1, 2}, {"os saldos e o mês", 2, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const TJanelaComModulo& a = js[c.primeira];
    const TJanelaComModulo& b = js[c.segunda];
    QWidget* wa = abre<QWidget>(a.cria);
    segunda.reset(b.cria());
    mostra(segunda.get());
    QWidget* wb = segunda.get();
    TDm2& dmA = a.modulo(wa);
    TDm2& dmB = b.modulo(wb);
    EXPECT_NE(&dmA, &dmB);

    const TListaDoModulo& la = a.listas[0];  // the first branch list
    const TListaDoModulo& lb = b.listas[0];
    TConsulta& filiaisB = (dmB.*lb.tabela)();
    const QString linhaB = codigoAtual(filiaisB, lb.coluna);
    ASSERT_TRUE(teste::escolheNaLista(lista(wa, la.lista), QString::fromUtf8(la.texto)));
    processa();
    EXPECT_EQ(codigo(wa, la.codigo)->text(), la.chave);
    EXPECT_EQ(codigoAtual((dmA.*la.tabela)(), la.coluna), la.chave);
    EXPECT_EQ(codigo(wb, lb.codigo)->text(), QString());
    EXPECT_EQ(codigoAtual(filiaisB, lb.coluna), linhaB);

    // And the other way round, with the second branch lists.
    const TListaDoModulo& la2 = a.listas[1];
    const TListaDoModulo& lb2 = b.listas[1];
    TConsulta& filiaisA = (dmA.*la2.tabela)();
    const QString linhaA = codigoAtual(filiaisA, la2.coluna);
    ASSERT_TRUE(teste::escolheNaLista(lista(wb, lb2.lista), QString::fromUtf8(lb2.texto)));
    processa();
    EXPECT_EQ(codigo(wb, lb2.codigo)->text(), lb2.chave);
    EXPECT_EQ(codigo(wa, la2.codigo)->text(), QString());
    EXPECT_EQ(codigoAtual(filiaisA, la2.coluna), linhaA);

    segunda.reset();
    janela->close();
    delete janela;
    processa();
  }
}
