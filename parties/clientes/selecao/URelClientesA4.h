#pragma once
// The A4 listings of the customer selection, laid out as pages of the
// supplier listing's elements (and painted, previewed, printed and written
// as PDF by it): "Listagem de Clientes" (kind "Total"), one customer sheet
// per page with the descriptions of its product groups, and "Relatório
// Parcial de Clientes" (kind "Parcial"), one block of registration data per
// customer. Both end with "Total de registros ..: " and the count.
#include "parties/fornecedores/URelListaFornecedores.h"
#include <QDateTime>
#include <QList>
#include <QString>

class TConexaoBanco;
class TConsulta;

using TPaginaRelClientes = TPaginaListaFornecedores;

// Every customer of the opened selection query (read from its first row).
QList<TPaginaRelClientes> FPaginasClientesTotal(TConexaoBanco* conexao, TConsulta& selecao, const QString& nomeEmpresa,
                                                const QString& sistema, const QDateTime& emissao);
QList<TPaginaRelClientes> FPaginasClientesParcial(TConexaoBanco* conexao, TConsulta& selecao,
                                                  const QString& nomeEmpresa, const QDateTime& emissao);
// "Física" for "F", "Jurídica" otherwise; a customer kind (TIPOCLIENTE) by name.
QString FNomeTipoCliente(const QString& tipo);
