// The partial customer listing over a selection of its own: the places a
// customer without class, city or segment leaves empty, the CNPJ and the
// postal code formatted, and an empty selection that still prints its header
// and total line.
#include "UBancoTeste.h"
#include "core/bd/UConsulta.h"
#include "parties/clientes/selecao/URelClientesA4.h"
#include <gtest/gtest.h>

namespace {

class ListagemParcialClientes : public TesteComBanco {
protected:
  QStringList textos(const QString& condicao)
  {
    TConsulta q(conexao());
    q.setSQL("SELECT CLIENTE.*, CAST(NULL AS VARCHAR(30)) AS DCLASCLI FROM CLIENTE " + condicao +
             " ORDER BY CLIENTE.NOME");
    q.Open();
    const auto paginas = FPaginasClientesParcial(conexao(), q, "FILIAL UM", QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    QStringList r;
    for (const auto& p : paginas) r += p.textos();
    return r;
  }
};

TEST_F(ListagemParcialClientes, LugaresVaziosEDocumentosFormatados)
{
  executar("insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, CGCCPF, PESSOA_FJ, CEP, CLIBLOQUEADO) values "
           "('00000007', 'SEM CLASSE LTDA', 'SEM CLASSE', '11222333000181', 'J', '13045210', 'N')");
  const QStringList t = textos("WHERE CODCLIENTE = '00000007'");
  for (const char* esperado : {"FILIAL UM", "Relatório Parcial de Clientes", "Página: 1",
                               "Razão Social: 00000007 SEM CLASSE LTDA", "Nome Fantasia: SEM CLASSE",
                               "CGC: 11.222.333/0001-81", "CEP: 13045-210", "Cidade: ", "Classe: ", "Segmento: ",
                               "Bloqueado: N", "Total de registros ..: 1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.join('\n').toStdString();
}

TEST_F(ListagemParcialClientes, SelecaoVaziaTemCabecalhoETotal)
{
  const QStringList t = textos("WHERE CODCLIENTE = 'NENHUM'");
  for (const char* esperado : {"FILIAL UM", "Relatório Parcial de Clientes", "Total de registros ..: 0"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.join('\n').toStdString();
}

}  // namespace
